/*
 * Rounds a peak's fraction of the duration up to a step number: 0.375 of 10 steps is 3.75, step 4.
 */
#include "hydrology/step_depths.h"

#include <algorithm>
#include <cmath>

namespace hydrology {

std::int32_t peak_step(double pico, std::int32_t steps) {
  const double step = std::ceil(pico * static_cast<double>(steps));
  // Negated so NaN also gives step 1.
  if (!(step >= 1)) return 1;
  if (step >= static_cast<double>(steps)) return std::max(steps, std::int32_t{1});
  return static_cast<std::int32_t>(step);
}

}  // namespace hydrology
