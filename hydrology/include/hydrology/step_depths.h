// The steps of a storm whose pattern places a peak, and what the IDF relation
// said of them while they were made.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace hydrology {

/// N steps of Δt minutes; step k (from 1) ends at k Δt, the last at the
/// duration itself.
struct StepGrid {
  double duracao;
  double intervalo;
  std::int32_t steps;
  double end(std::int32_t k) const {
    return k == steps ? duracao : intervalo * static_cast<double>(k);
  }
};

/// The step (from 1) that holds the peak: ⌈r N⌉, at least the first.
std::int32_t peak_step(double pico, std::int32_t steps);

struct StepDepths {
  std::vector<double> depths;  // mm, one a step, in time order
  /// The first duration (minutes) from which the depth of a window grows by
  /// more than at the window before: the relation is not concave there.
  std::optional<double> not_concave_from;
  /// The first duration (minutes) whose depth is below that of a shorter
  /// one: the storm's steps would turn negative.
  std::optional<double> falling_at;
};

}  // namespace hydrology
