#include "hydrology/chicago.h"

#include <algorithm>
#include <cstddef>

namespace hydrology {

namespace {

// The depth over the tau minutes next to the peak on a side that takes
// `fraction` of every window: tau i(tau / fraction) / 60, nothing on an empty
// side or over no time.
double side(const Intensity& intensity, double fraction, double tau) {
  if (fraction == 0 || tau == 0) return 0;
  return depth_of(tau, intensity(tau / fraction));
}

}  // namespace

double chicago_before(const Intensity& intensity, double pico, double tau) {
  return side(intensity, pico, tau);
}

double chicago_after(const Intensity& intensity, double pico, double tau) {
  return side(intensity, 1 - pico, tau);
}

StepDepths chicago(const Intensity& intensity, const StepGrid& grid, double pico) {
  StepDepths storm;
  const std::int32_t steps = std::max(grid.steps, std::int32_t{0});
  storm.depths.resize(static_cast<std::size_t>(steps));
  const double peak = pico * grid.duracao;
  const std::int32_t peak_k = peak_step(pico, grid.steps);
  for (std::int32_t k = 1; k <= steps; ++k) {
    const double from = k == 1 ? 0.0 : grid.end(k - 1);
    const double to = grid.end(k);
    double depth;
    double outer;  // the window's duration at the step's far end from the peak
    // The peak's own step is ⌈r N⌉, as the blocks'; where r D rounds across
    // a step's end, the side is held at zero rather than taken past the peak.
    if (k < peak_k) {
      depth = chicago_before(intensity, pico, peak - from) -
              chicago_before(intensity, pico, std::max(peak - to, 0.0));
      outer = (peak - from) / pico;
    } else if (k > peak_k) {
      depth = chicago_after(intensity, pico, to - peak) -
              chicago_after(intensity, pico, std::max(from - peak, 0.0));
      outer = (to - peak) / (1 - pico);
    } else {
      depth = chicago_before(intensity, pico, std::max(peak - from, 0.0)) +
              chicago_after(intensity, pico, std::max(to - peak, 0.0));
      outer = to - from;
    }
    if (!(depth >= 0) && !storm.falling_at) storm.falling_at = outer;
    storm.depths[static_cast<std::size_t>(k - 1)] = depth;
  }
  return storm;
}

}  // namespace hydrology
