// The fast path of the power: double-double arithmetic with a proven bound
// and a rounding test, which decides nearly every call.
#pragma once

#include <optional>

namespace numeric::power {

/// For x > 0 finite, x != 1, y finite and nonzero: x^y correctly rounded
/// when the fast path can prove it; nullopt when undecided or when the
/// result is not safely inside the normal range.
std::optional<double> fast_power(double x, double y);

}  // namespace numeric::power
