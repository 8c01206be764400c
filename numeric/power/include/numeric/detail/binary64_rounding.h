// A binary64 value's integer parts, and the one rounding of an exact
// nonnegative number to binary64 that every path of the power ends with.
#pragma once

#include <cstdint>
#include <span>

namespace numeric::power {

/// |x| = significand * 2^exponent with 2^52 <= significand < 2^53, a
/// subnormal x's significand shifted up to that range.
struct Binary64Parts {
  std::uint64_t significand;
  int exponent;
};

/// For x finite and nonzero.
Binary64Parts parts_of(double x);

/// magnitude * 2^exponent (magnitude least significant limb first) rounded
/// once to nearest binary64, ties to even: on its binade's grid when normal,
/// on the 2^-1074 grid when subnormal, +inf from the midpoint between the
/// largest finite value and 2^1024 upward.
double round_to_binary64(std::span<const std::uint64_t> magnitude, int exponent);

/// floor(magnitude * 2^-offset) mod 2^64, for any offset (a negative one
/// shifts left).
std::uint64_t bits_at(std::span<const std::uint64_t> magnitude, int offset);

}  // namespace numeric::power
