// Huff's mass curves: the cumulative fraction of a storm's depth at each
// fraction of its duration, one curve a quartile.
#pragma once

namespace hydrology {

/// The console's fourth-quartile curve at the dimensionless time t: twelve
/// straight pieces, no clamping outside [0, 1]; NaN takes the last piece.
double fourth_quartile(double t);

/// The median curves of the first three quartiles, straight between the
/// published values at every multiple of 0.05 (and those values exactly
/// there); 0 at or before t = 0, 1 at or after t = 1, NaN for NaN.
double first_quartile(double t);
double second_quartile(double t);
double third_quartile(double t);

/// A mass curve: cumulative fraction at a dimensionless time.
using MassCurve = double (*)(double t);

}  // namespace hydrology
