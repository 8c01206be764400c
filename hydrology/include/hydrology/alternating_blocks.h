// Alternating blocks (Chow, Maidment and Mays, Applied Hydrology, 14.4): the
// depth of every window of j steps from the IDF relation, its increments
// placed largest first at the peak, then alternately after and before it.
#pragma once

#include "hydrology/idf.h"
#include "hydrology/step_depths.h"

namespace hydrology {

/// P(j) = i(j Δt) j Δt / 60 for j = 1..N, as design_rainfall computes a depth.
std::vector<double> window_depths(const Intensity& intensity, const StepGrid& grid);

/// The increments P(j) - P(j - 1) in decreasing order, the largest in the
/// peak step, the next ones alternately after and before it (after first),
/// on one side alone when the other is full. When P falls (or is no number)
/// the increments are left in time order: there is no storm to place.
StepDepths alternating_blocks(const Intensity& intensity, const StepGrid& grid, double pico);

/// The step (from 1) that the j-th largest increment (from 1) takes.
std::int32_t block_step(std::int32_t j, std::int32_t peak, std::int32_t steps);

}  // namespace hydrology
