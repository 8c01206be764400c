// Decimal to binary64 by one wide multiplication.
//
//   1. The text becomes w * 10^q with w < 10^19; leading zeros are dropped and
//      zeros beyond 19 digits only move q.
//   2. Below 10^-343 every such value is under half the smallest subnormal,
//      and above 10^308 over the largest finite value.
//   3. Otherwise w, normalised to M = w * 2^z with 2^63 <= M < 2^64, is
//      multiplied by P, 10^q = P * 2^k rounded up to 128 bits. The top 128
//      bits H of the product give the leading bit, hence the binary exponent
//      and how many significand bits the result keeps (53, fewer for a
//      subnormal), and the kept bits, one rounding bit and a sticky bit.
//   4. Exactness: the product exceeds the exact M * 10^q * 2^-k by less than
//      2^64, one unit of its dropped low word. When the bits of H below the
//      rounding bit are not all zero, the kept bits and the rounding bit are
//      exact and the value lies strictly between two halves of a unit. When
//      they are all zero the value is either a multiple of the rounding bit's
//      unit or within 2^-73 units of one. P exact (0 <= q <= 55): the low word
//      tells. q < 0: the value is such a multiple exactly when w / 5^-q is an
//      integer with enough factors of two (0.5, 2.25). Otherwise the caller
//      converts.
//   5. Round half to even; a carry out of the significand moves into the
//      exponent by the addition itself, and a result of 2^1024 or more is an
//      infinity.
#include "textio/decimal_parse.h"

#include <bit>
#include <cstddef>
#include <limits>

#include "textio/power_of_ten_table.h"

namespace textio {

namespace {

__extension__ typedef unsigned __int128 u128;

constexpr int max_significant_digits = 19;
constexpr int first_exponent = -343;
constexpr int last_exponent = 308;
constexpr int last_exact_exponent = 55;  // 5^55 < 2^128
constexpr std::uint64_t infinity_bits = 0x7FF0000000000000;
constexpr std::int64_t exponent_limit = 1000000;
static_assert(first_exponent >= power_of_ten::first_exponent && last_exponent <= power_of_ten::last_exponent);

// 5^0 ... 5^27; 5^28 > 2^64.
constexpr int max_power_of_five = 27;
constexpr struct PowersOfFive {
  std::uint64_t value[max_power_of_five + 1];
  constexpr PowersOfFive() : value() {
    value[0] = 1;
    for (int i = 1; i <= max_power_of_five; ++i) value[i] = value[i - 1] * 5;
  }
  constexpr std::uint64_t operator[](int i) const { return value[i]; }
} powers_of_five;


double with_sign(std::uint64_t bits, bool negative) {
  return std::bit_cast<double>(negative ? bits | std::uint64_t{1} << 63 : bits);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool decimal_to_binary64(std::uint64_t significand, std::int64_t exponent, bool negative, double& value) {
  if (significand == 0 || exponent < first_exponent) {
    value = with_sign(0, negative);
    return true;
  }
  if (exponent > last_exponent) {
    value = with_sign(infinity_bits, negative);
    return true;
  }
  const int q = static_cast<int>(exponent);
  const int zeros = std::countl_zero(significand);
  const std::uint64_t m = significand << zeros;
  const power_of_ten::Power& power = power_of_ten::table[q - power_of_ten::first_exponent];
  const u128 low_product = u128{m} * power.low;
  const u128 high = u128{m} * power.high + (low_product >> 64);

  // The leading bit of the product is bit 190 or 191; value = product * 2^(k - z).
  const int top = static_cast<int>(high >> 127) + 190;
  const int leading_exponent = top + power_of_ten::binary_exponent(q) - zeros;
  const int kept = leading_exponent >= -1022 ? 53 : leading_exponent + 1075;
  if (kept < 0) {
    value = with_sign(0, negative);
    return true;
  }
  // The kept bits and the rounding bit, from bit `shift` + 128 of the product
  // up; `shift` runs from 9 (normal results) to 63 (the smallest subnormals).
  const auto upper = static_cast<std::uint64_t>(high >> 64);
  const auto lower = static_cast<std::uint64_t>(high);
  const int shift = top - kept - 128;
  const std::uint64_t bits = upper >> shift;
  const bool below = (upper & ((std::uint64_t{1} << shift) - 1)) != 0 || lower != 0;
  bool sticky = below;
  if (!below) {
    if (q > last_exact_exponent) return false;
    if (q >= 0) {
      sticky = static_cast<std::uint64_t>(low_product) != 0;
    } else {
      // The rounding bit's unit is 2^unit; the value is odd * 2^(twos + q) / 5^-q.
      const int unit = shift + 128 + power_of_ten::binary_exponent(q) - zeros;
      if (q < -max_power_of_five) return false;
      const std::uint64_t five_power = powers_of_five[-q];
      if (significand % five_power != 0) return false;
      if (std::countr_zero(significand / five_power) + q < unit) return false;
    }
  }
  std::uint64_t rounded = bits >> 1;
  if ((bits & 1) != 0 && (sticky || (rounded & 1) != 0)) ++rounded;
  std::uint64_t result = rounded;
  if (kept == 53) result += static_cast<std::uint64_t>(leading_exponent + 1022) << 52;
  value = with_sign(result >= infinity_bits ? infinity_bits : result, negative);
  return true;
}

namespace {

// Digits [first, last) with at most one point; more than 19 significant
// digits are allowed when the rest are zeros.
bool read_long_mantissa(const char* first, const char* last, std::uint64_t& significand,
                        std::int64_t& exponent) {
  int digits = 0;  // significant digits taken into the significand
  bool after_point = false;
  for (const char* c = first; c != last; ++c) {
    if (*c == '.') {
      after_point = true;
      continue;
    }
    const int digit = *c - '0';
    if (digits < max_significant_digits) {
      if (digits > 0 || digit != 0) {
        significand = significand * 10 + static_cast<std::uint64_t>(digit);
        ++digits;
      }
      if (after_point) --exponent;
    } else {
      if (digit != 0) return false;
      if (!after_point) ++exponent;
    }
  }
  return true;
}

}  // namespace

bool parse_decimal(const char* first, const char* last, double& value) {
  const char* c = first;
  bool negative = false;
  if (c != last && (*c == '+' || *c == '-')) negative = *c++ == '-';
  // The usual case, 19 digits or fewer in all, leading zeros included, in
  // straight loops; the significand may wrap past 19 digits and is then read
  // again by the careful loop.
  const char* const mantissa = c;
  std::uint64_t significand = 0;
  for (; c != last && is_digit(*c); ++c) significand = significand * 10 + static_cast<std::uint64_t>(*c - '0');
  std::ptrdiff_t digits = c - mantissa;
  std::int64_t exponent = 0;
  if (c != last && *c == '.') {
    const char* const fraction = ++c;
    for (; c != last && is_digit(*c); ++c) significand = significand * 10 + static_cast<std::uint64_t>(*c - '0');
    digits += c - fraction;
    exponent = -(c - fraction);
  }
  if (digits == 0) return false;
  if (digits > max_significant_digits) {
    significand = 0;
    exponent = 0;
    if (!read_long_mantissa(mantissa, c, significand, exponent)) return false;
  }
  if (c != last) {
    if (*c != 'e' && *c != 'E') return false;
    ++c;
    bool negative_exponent = false;
    if (c != last && (*c == '+' || *c == '-')) negative_exponent = *c++ == '-';
    if (c == last) return false;
    std::int64_t written = 0;
    for (; c != last; ++c) {
      if (!is_digit(*c)) return false;
      if (written < exponent_limit) written = written * 10 + (*c - '0');
    }
    exponent += negative_exponent ? -written : written;
  }
  return decimal_to_binary64(significand, exponent, negative, value);
}

}  // namespace textio
