// The accurate path of the power: Ziv's strategy in multiprecision, from 128
// bits upward until the rounding is decided.
#pragma once

namespace numeric::power {

/// Two binary64 values: the correctly rounded values of a lower and an upper
/// bound of x^y. When they are equal, that is x^y's correctly rounded value.
struct PowerEnclosure {
  double below;
  double above;
};

/// x^y enclosed at 64 * limbs bits of working precision, for x > 0 finite,
/// x != 1, y finite and nonzero, |y * log2(x)| < 1100.
PowerEnclosure enclose_power(double x, double y, int limbs);

/// x^y correctly rounded, for x and y as enclose_power's and x^y not a
/// midpoint of two binary64 values (exact_power finds those): on a midpoint
/// alone would the loop never end.
double accurate_power(double x, double y);

}  // namespace numeric::power
