// Decimal to binary64 by one wide multiplication.
//
//   1. The text becomes w * 10^q with w < 10^19, its first 19 significant
//      digits; leading zeros are dropped, and the digits after the 19 only
//      move q, and tell whether the value lies above w * 10^q.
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
//      they are all zero the value lies within 2^-(64 + s) <= 2^-73 of the
//      rounding bit's unit of a multiple of that unit, on either side (s is
//      `shift` below: 9 to 63 bits of H's upper word under the rounding
//      bit). An exact test on w and q tells whether it is that multiple; if
//      not, which side it lies on is the undecided case, settled by an exact
//      comparison in big integers (exact_compare.h).
//   5. Round half to even; a carry out of the significand moves into the
//      exponent by the addition itself, and a result of 2^1024 or more is an
//      infinity.
//   6. More than 19 significant digits, the rest not all zero: the value lies
//      strictly between w * 10^q and (w + 1) * 10^q, less than 10^-18 apart,
//      so their two nearest binary64 values are equal or neighbours. Equal,
//      that is the result; neighbours, the text is compared exactly with the
//      midpoint between them.
#include "numeric/decimal_parse.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "numeric/binary64_bits.h"
#include "numeric/detail/exact_compare.h"
#include "numeric/power_of_ten.h"
#include "numeric/wide_product.h"

namespace numeric {

namespace {

using wide::u128;

constexpr int max_significant_digits = 19;
constexpr int first_exponent = -343;
constexpr int last_exponent = 308;
constexpr std::uint64_t infinity_bits = 0x7FF0000000000000;
constexpr std::uint64_t sign_bit = std::uint64_t{1} << 63;
// Written exponents saturate here: far beyond any range, yet the sum with a
// digit count of any text in memory stays far inside 64 bits.
constexpr std::int64_t exponent_limit = 1000000000000000000 / 10;
static_assert(first_exponent >= power_of_ten::first_exponent &&
              last_exponent <= power_of_ten::last_exponent);

double with_sign(std::uint64_t bits, bool negative) {
  return double_from_bits(negative ? bits | sign_bit : bits);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Eight characters as a word, the first in the lowest byte: whether all are
// digits (each byte's high half 3, and still 3 with 6 added), and their value.
bool eight_digits_at(const char* c, std::uint64_t& word) {
  std::memcpy(&word, c, 8);
  constexpr std::uint64_t high_halves = 0xF0F0F0F0F0F0F0F0;
  return ((word & high_halves) | (((word + 0x0606060606060606) & high_halves) >> 4)) ==
         0x3333333333333333;
}

std::uint64_t value_of_eight_digits(std::uint64_t word) {
  word -= 0x3030303030303030;
  // Each even byte the pair of digits it starts, 10 * first + second; then
  // pairs 0 and 2 times 10^6 and 10^2, pairs 1 and 3 times 10^4 and 1, summed
  // in the upper half.
  word = word * 10 + (word >> 8);
  constexpr std::uint64_t pairs = 0x000000FF000000FF;
  return ((word & pairs) * (100 + (std::uint64_t{1000000} << 32)) +
          ((word >> 16) & pairs) * (1 + (std::uint64_t{10000} << 32))) >>
         32;
}

// At most `room` digits from `c` on into `significand`; returns the end of
// what it took. Eight at a time while eight are there to take.
const char* take_digits(const char* c, const char* last, std::uint64_t& significand, int room) {
  const char* const stop = last - c > room ? c + room : last;
  std::uint64_t n = significand;
  if constexpr (std::endian::native == std::endian::little) {
    for (std::uint64_t word = 0; stop - c >= 8 && eight_digits_at(c, word); c += 8)
      n = n * 100000000 + value_of_eight_digits(word);
  }
  for (; c != stop && is_digit(*c); ++c) n = n * 10 + static_cast<std::uint64_t>(*c - '0');
  significand = n;
  return c;
}

}  // namespace

double decimal_to_binary64(std::uint64_t significand, std::int64_t exponent, bool negative) {
  if (significand == 0 || exponent < first_exponent) {
    return with_sign(0, negative);
  }
  if (exponent > last_exponent) {
    return with_sign(infinity_bits, negative);
  }
  const int q = static_cast<int>(exponent);
  const int zeros = std::countl_zero(significand);
  const u128 high = wide::top_of_product(significand << zeros, q);

  // The leading bit of the product is bit 190 or 191; value = product * 2^(k - z).
  const int top = static_cast<int>(high >> 127) + 190;
  const int leading_exponent = top + power_of_ten::binary_exponent(q) - zeros;
  const int kept = leading_exponent >= -1022 ? 53 : leading_exponent + 1075;
  if (kept < 0) {
    return with_sign(0, negative);
  }
  // The kept bits and the rounding bit, from bit `shift` + 128 of the product
  // up; `shift` runs from 9 (normal results) to 63 (the smallest subnormals).
  const auto upper = static_cast<std::uint64_t>(high >> 64);
  const auto lower = static_cast<std::uint64_t>(high);
  const int shift = top - kept - 128;
  std::uint64_t bits = upper >> shift;
  bool sticky = (upper & ((std::uint64_t{1} << shift) - 1)) != 0 || lower != 0;
  if (!sticky) {
    // The rounding bit's unit is 2^unit: w * 10^q * 2^-unit is within 2^-73
    // of the integer `bits`.
    const int unit = shift + 128 + power_of_ten::binary_exponent(q) - zeros;
    if (!exact::is_integer(significand, -unit, q)) {
      sticky = true;
      if (!exact::at_least(significand, -unit, q, bits)) --bits;
    }
  }
  std::uint64_t rounded = bits >> 1;
  if ((bits & 1) != 0 && (sticky || (rounded & 1) != 0)) ++rounded;
  std::uint64_t result = rounded;
  if (kept == 53) result += static_cast<std::uint64_t>(leading_exponent + 1022) << 52;
  return with_sign(result >= infinity_bits ? infinity_bits : result, negative);
}

double long_decimal_to_binary64(std::uint64_t significand, std::int64_t exponent, bool negative,
                                const char* first, const char* last, std::int64_t text_exponent,
                                bool more) {
  const double below = decimal_to_binary64(significand, exponent, negative);
  const double above = decimal_to_binary64(significand + 1, exponent, negative);
  if (bits_of(below) == bits_of(above)) return below;
  // The midpoint of the lower magnitude b = m * 2^e and the one after it,
  // (2m + 1) * 2^(e - 1); from the largest finite value, halfway to 2^1024.
  const std::uint64_t magnitude = bits_of(below) & ~sign_bit;
  const auto biased = static_cast<int>(magnitude >> 52);
  const std::uint64_t fraction = magnitude & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t m = biased != 0 ? fraction | std::uint64_t{1} << 52 : fraction;
  const int e = biased != 0 ? biased - 1075 : -1074;
  const int side = exact::compare_with_binary(first, last, text_exponent, more, 2 * m + 1, e - 1);
  if (side > 0) return above;
  if (side < 0) return below;
  return m % 2 == 0 ? below : above;
}

bool parse_decimal(const char* first, const char* last, double& value) {
  const char* c = first;
  bool negative = false;
  if (c != last && (*c == '+' || *c == '-')) negative = *c++ == '-';
  const char* const mantissa = c;
  const char* point = nullptr;
  std::uint64_t significand = 0;
  std::int64_t exponent = 0;
  bool more = false;
  // Leading zeros add nothing. Then up to 19 significant digits into w in a
  // straight loop; the rest only counted, and checked for one not zero.
  while (c != last && *c == '0') ++c;
  const char* const integer = c;
  c = take_digits(c, last, significand, max_significant_digits);
  auto digits = static_cast<int>(c - integer);
  if (digits == max_significant_digits) {
    const char* const rest = c;
    for (; c != last && is_digit(*c); ++c) more = more || *c != '0';
    exponent = c - rest;
  }
  if (c != last && *c == '.') {
    point = c++;
    if (digits == 0) {
      // Zeros after the point and before the first significant digit.
      const char* const zeros = c;
      while (c != last && *c == '0') ++c;
      exponent = -(c - zeros);
    }
    const char* const fraction = c;
    c = take_digits(c, last, significand, max_significant_digits - digits);
    digits += static_cast<int>(c - fraction);
    exponent -= c - fraction;
    for (; c != last && is_digit(*c); ++c) more = more || *c != '0';
  }
  const char* const mantissa_end = c;
  if (mantissa_end == mantissa || (point != nullptr && mantissa_end - mantissa == 1)) return false;
  std::int64_t written = 0;
  if (c != last) {
    if (*c != 'e' && *c != 'E') return false;
    ++c;
    bool negative_exponent = false;
    if (c != last && (*c == '+' || *c == '-')) negative_exponent = *c++ == '-';
    if (c == last) return false;
    for (; c != last; ++c) {
      if (!is_digit(*c)) return false;
      if (written < exponent_limit) written = written * 10 + (*c - '0');
    }
    if (negative_exponent) written = -written;
  }
  if (!more) {
    value = decimal_to_binary64(significand, exponent + written, negative);
    return true;
  }
  const std::int64_t fraction_digits = point != nullptr ? mantissa_end - point - 1 : 0;
  value = long_decimal_to_binary64(significand, exponent + written, negative, mantissa,
                                   mantissa_end, written - fraction_digits, false);
  return true;
}

}  // namespace numeric
