// Binary floating point of a precision chosen at run time, for the accurate
// path of the power. Every operation truncates its exact result toward zero
// to the working precision: with P = 64 * limbs bits and u = 2^(1 - P), each
// result has a relative error in [0, u) (a magnitude never grows), which is
// what the accurate path's bounds count.
#pragma once

#include <cstdint>
#include <vector>

namespace numeric::power {

/// +-M * 2^exponent, with M an integer of exactly 64 * limbs bits (its top
/// bit set), or zero (M = 0).
struct BigFloat {
  std::vector<std::uint64_t> magnitude;  // M, least significant limb first
  int exponent = 0;
  bool negative = false;

  explicit BigFloat(int limbs) : magnitude(static_cast<std::size_t>(limbs), 0) {}

  int limbs() const { return static_cast<int>(magnitude.size()); }
  int precision() const { return 64 * limbs(); }
  bool is_zero() const { return magnitude.back() == 0; }
  /// floor(log2 |value|), for a nonzero value.
  int top_bit() const { return exponent + precision() - 1; }
};

/// value * 2^exponent, exactly.
BigFloat big_from_integer(int limbs, std::uint64_t value, int exponent, bool negative);

/// a at another precision (truncated when it is lower).
BigFloat big_with_limbs(const BigFloat& a, int limbs);

// The operations; the result may be one of the operands, all share one
// precision.
void big_multiply(const BigFloat& a, const BigFloat& b, BigFloat& product);
void big_multiply(const BigFloat& a, std::uint64_t factor, BigFloat& product);
void big_divide(const BigFloat& a, std::uint64_t divisor, BigFloat& quotient);
void big_add(const BigFloat& a, const BigFloat& b, BigFloat& sum);

/// A binary64 value within a relative 2^-52 of a (finite for |a| < 2^1000).
double big_estimate(const BigFloat& a);

}  // namespace numeric::power
