// The powers whose value is a binary64 or a midpoint of two, found with
// integer arithmetic before any approximation (an approximation alone could
// never decide how a midpoint rounds).
#pragma once

#include <optional>

namespace numeric::power {

/// For x > 0 finite and y finite: when x^y is a dyadic rational q * 2^e
/// with q odd and q < 2^54 (every x^y that is a binary64 or exactly a
/// midpoint of two, on the normal or the subnormal grid), its correctly
/// rounded value; else nullopt.
std::optional<double> exact_power(double x, double y);

}  // namespace numeric::power
