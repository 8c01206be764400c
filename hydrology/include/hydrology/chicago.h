// The Chicago storm (Keifer and Chu, 1957): every window around the peak,
// with the fraction r of it before the peak, holds the IDF depth of its
// length.
#pragma once

#include "hydrology/idf.h"
#include "hydrology/step_depths.h"

namespace hydrology {

/// The cumulative depth (mm) τ minutes before the peak, τ i(τ / r) / 60, and
/// τ minutes after it, τ i(τ / (1 - r)) / 60; 0 at τ = 0 and on an empty side.
double chicago_before(const Intensity& intensity, double pico, double tau);
double chicago_after(const Intensity& intensity, double pico, double tau);

/// Each step's depth is the difference of those closed forms at its ends; the
/// step that holds the peak (⌈r N⌉, at least the first) adds its two sides.
/// The windows hold their depths whatever the relation's curvature, so only
/// a falling depth is told (at the window's length).
StepDepths chicago(const Intensity& intensity, const StepGrid& grid, double pico);

}  // namespace hydrology
