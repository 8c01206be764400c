// Exact comparisons in big integers for what the wide product leaves open:
// at_least settles its undecided case, which a counted sweep of the
// verification program (10^7 bit patterns, 10^6 texts) never met, and
// compare_with_binary places a decimal of more than 19 digits against the
// midpoint of two binary64 values, for the few long texts whose first 19
// digits do not decide. Plain rather than fast.
#pragma once

#include <bit>
#include <cstdint>

#include "numeric/decimal_parse.h"

namespace numeric::exact {

// 5^0 ... 5^27; 5^28 > 2^64.
inline constexpr int max_power_of_five = 27;
inline constexpr struct PowersOfFive {
  std::uint64_t value[max_power_of_five + 1];
  constexpr PowersOfFive() : value() {
    value[0] = 1;
    for (int i = 1; i <= max_power_of_five; ++i) value[i] = value[i - 1] * 5;
  }
} powers_of_five;

/// Whether c * 2^e * 10^p is an integer (c > 0): c * 5^p * 2^(e + p) for
/// p >= 0, c * 2^(e + p) / 5^-p otherwise. Inline, since exact values
/// (whole numbers, halves) are common.
inline bool is_integer(std::uint64_t c, int e, int p) {
  if (p < 0 && (-p > max_power_of_five || c % powers_of_five.value[-p] != 0)) return false;
  return std::countr_zero(c) + e + p >= 0;
}

/// Whether c * 2^e * 10^p >= u, for c > 0, |p| <= 400 and |e| <= 1400.
bool at_least(std::uint64_t c, int e, int p, std::uint64_t u);

/// The most significant digits of a decimal text the comparison below reads.
inline constexpr int compared_digits = long_decimal_compared_digits;

/// The sign (-1, 0, 1) of D - mid * 2^mid_exponent, where D is the number
/// written by the digits of [first, last) (a '.' among them is skipped),
/// times 10^exponent, plus a little more when `more` (nonzero digits follow
/// the text). For D within a factor of two of the midpoint, mid < 2^55 and
/// -1100 < mid_exponent < 1000.
int compare_with_binary(const char* first, const char* last, std::int64_t exponent, bool more,
                        std::uint64_t mid, int mid_exponent);

}  // namespace numeric::exact
