#include "hydrology/alternating_blocks.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace hydrology {

namespace {

std::size_t index(std::int32_t k) { return static_cast<std::size_t>(k); }

// P(j) - P(j - 1), with P(0) = 0. While P is increasing and concave, each
// P(j - 1) is at least half of P(j), so every difference is exact.
std::vector<double> increments(const std::vector<double>& depth) {
  std::vector<double> increment(depth.size());
  for (std::size_t j = 0; j < depth.size(); ++j) {
    increment[j] = j == 0 ? depth[0] : depth[j] - depth[j - 1];
  }
  return increment;
}

// Where the increments stop falling (the relation is not concave) and where
// they turn negative (P falls): the end of that window, in minutes.
void judge(const std::vector<double>& increment, const StepGrid& grid, StepDepths& storm) {
  for (std::size_t j = 0; j < increment.size(); ++j) {
    const double minutes = grid.end(static_cast<std::int32_t>(j + 1));
    if (!(increment[j] >= 0) && !storm.falling_at) storm.falling_at = minutes;
    if (j > 0 && increment[j] > increment[j - 1] && !storm.not_concave_from) {
      storm.not_concave_from = minutes;
    }
  }
}

}  // namespace

std::vector<double> window_depths(const Intensity& intensity, const StepGrid& grid) {
  std::vector<double> depth(index(std::max(grid.steps, std::int32_t{0})));
  for (std::int32_t j = 1; j <= grid.steps; ++j) {
    const double minutes = grid.end(j);
    depth[index(j - 1)] = depth_of(minutes, intensity(minutes));
  }
  return depth;
}

std::int32_t block_step(std::int32_t j, std::int32_t peak, std::int32_t steps) {
  const std::int32_t beyond = j - 1;  // blocks placed beside the peak before this one
  const std::int32_t after = steps - peak;
  const std::int32_t before = peak - 1;
  const std::int32_t both = std::min(after, before);
  if (beyond <= 2 * both) {
    return beyond % 2 == 1 ? peak + (beyond + 1) / 2 : peak - beyond / 2;
  }
  const std::int32_t alone = beyond - 2 * both;
  return after > before ? peak + both + alone : peak - both - alone;
}

StepDepths alternating_blocks(const Intensity& intensity, const StepGrid& grid, double pico) {
  StepDepths storm;
  const std::vector<double> increment = increments(window_depths(intensity, grid));
  judge(increment, grid, storm);
  if (storm.falling_at) {
    // No storm to place (and a NaN would leave the sort no order to keep).
    storm.depths = increment;
    return storm;
  }

  // Largest first; equal increments keep the order of their windows.
  std::vector<std::size_t> order(increment.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return increment[a] > increment[b]; });

  storm.depths.assign(increment.size(), 0.0);
  const std::int32_t peak = peak_step(pico, grid.steps);
  for (std::size_t rank = 0; rank < order.size(); ++rank) {
    const std::int32_t step = block_step(static_cast<std::int32_t>(rank + 1), peak, grid.steps);
    storm.depths[index(step - 1)] = increment[order[rank]];
  }
  return storm;
}

}  // namespace hydrology
