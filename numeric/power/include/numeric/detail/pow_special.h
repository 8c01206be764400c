// The special values of the power, in Annex F's order, and the parity of an
// exponent that decides the sign of a negative base's power.
#pragma once

#include <optional>

namespace numeric::power {

enum class Parity { not_integer, even, odd };

/// Whether y (finite) is an odd or even integer; |y| >= 2^53 is even.
Parity parity_of(double y);

/// pow(x, y) when a rule of C99 Annex F (F.10.4.4) gives it: a zero, an
/// infinity or a NaN in either place, x = 1, y = 0, x < 0 with a non-integer
/// y. Otherwise nullopt: x and y are finite, x is neither 0 nor 1, y is not
/// 0, and a negative x comes with an integer y.
std::optional<double> special_power(double x, double y);

}  // namespace numeric::power
