// A crude, proven bound on y * log2(x) that settles the powers far out of
// binary64's range before any precise work, so that the paths behind it see
// |y * log2(x)| < 1100 only.
#pragma once

namespace numeric::power {

enum class PowerRange {
  underflows,  // x^y < 2^-1075: rounds to +0
  within,      // |y * log2(x)| < 1100
  overflows,   // x^y >= 2^1024: rounds to +inf
};

/// For x > 0 finite, x != 1, y finite and nonzero.
PowerRange range_of_power(double x, double y);

}  // namespace numeric::power
