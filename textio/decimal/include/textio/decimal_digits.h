// Binary64 to correctly rounded significant digits, by one wide
// multiplication.
//
//   1. Write x = M * 2^E with 2^63 <= M < 2^64 (subnormals normalised too) and
//      take L = floor((E + 63) * log10(2)), p = n - 1 - L for n digits, so
//      that 10^(n-1) <= x * 10^p < 2 * 10^n.
//   2. 10^p = P * 2^k from the table, P of 128 bits rounded up. The top 128
//      bits H of the 192-bit product M * P, shifted right by s bits (s from 3
//      for 17 digits up to 61 for one), give u = floor(4 x 10^p): two fraction
//      bits, and a sticky bit for what was shifted out.
//   3. Exactness: M * P exceeds the exact M * 10^p * 2^-k by less than M <
//      2^64, one unit of the dropped low word. So when the bits of H below u
//      are not all zero, u is the exact floor and the value is not a multiple
//      of 1/4 of a unit: the sticky bit is right. When they are all zero the
//      scaled value 4 x 10^p lies within 2^-(64 + s) <= 2^-67 of the integer
//      u, on either side. An exact test on M and E tells whether it is u
//      itself; if not, which side it lies on is the undecided case, settled
//      by an exact comparison of 4 x 10^p with u in big integers
//      (exact_compare.h). No text of the standard library is involved.
//   4. Round half to even on the two fraction bits and the sticky bit. A result
//      of 10^n or more means n + 1 digits: u is divided by 10, keeping the
//      sticky bit, and rounded again one decimal place higher.
//   5. The text is built in registers and stored without being read back:
//      with SSE2 (every x86-64) all sixteen digits after the first at once,
//      the point put in by a byte shift and masks; elsewhere (WebAssembly,
//      other processors, or a build with PLUVO_PORTABLE_DIGITS) two digits at
//      a time from a table of pairs, the point put in by 128-bit shifts. Both
//      routes are compiled everywhere SSE2 is, and the tests run both.
// The 17-digit conversion is inline: it is the inner loop of every result
// file. The other precisions and the shortest digits are out of line.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#define PLUVO_HAS_SSE2_DIGITS 1
#if !defined(PLUVO_PORTABLE_DIGITS)
#define PLUVO_DIGITS_SSE2 1
#endif
#endif

#include "textio/binary64_bits.h"
#include "textio/power_of_ten_table.h"
#include "textio/wide_product.h"

namespace textio {

/// `significand` times 10^(`exponent` - 16): the significand has exactly 17
/// digits, 10^16 <= significand < 10^17, and `exponent` is the decimal
/// exponent of its leading digit.
struct DecimalDigits {
  std::uint64_t significand;
  int exponent;
};

/// `significand` has exactly `count` digits (1..17); the value is
/// significand * 10^(exponent - count + 1), i.e. `exponent` is the decimal
/// exponent of the leading digit.
struct RoundedDigits {
  std::uint64_t significand;
  int exponent;
  int count;
};

/// The 17 significant digits of a finite `magnitude` > 0, the exact binary
/// value rounded to nearest, ties to even. Integer arithmetic only, so the
/// floating-point rounding mode plays no part. Does not allocate.
DecimalDigits decimal_digits(double magnitude);

/// The first `precision` (1..17) significant digits of a finite magnitude > 0,
/// correctly rounded to nearest, ties to even.
RoundedDigits rounded_decimal_digits(double magnitude, int precision);

/// The fewest digits that read back to exactly `magnitude` (finite, > 0);
/// of those, the nearest to it (ties to an even last digit).
RoundedDigits shortest_decimal_digits(double magnitude);

/// The same digits as decimal_digits when the product alone decides them,
/// which is every case but exact values of 10^16 and more and the undecided
/// one; false leaves `digits` unset. For a caller that keeps the rare case out
/// of line.
bool decimal_digits_by_product(double magnitude, DecimalDigits& digits);

/// Writes the 17 digits of `digits` at `out` with a point after the first
/// `point_after` of them (0 to 17): 18 bytes, such as "123.45600000000000",
/// ".50000000000000000" or "1.0000000000000000".
void write_decimal_digits(DecimalDigits digits, int point_after, char* out);

/// The eight digits of `value` < 10^8, leading zeros included, as the bytes
/// of a word in memory order (the first digit in the lowest byte).
std::uint64_t eight_digits(std::uint32_t value);

namespace digits_detail {

using wide::u128;

inline constexpr std::uint64_t powers_of_ten[] = {1,
                                                  10,
                                                  100,
                                                  1000,
                                                  10000,
                                                  100000,
                                                  1000000,
                                                  10000000,
                                                  100000000,
                                                  1000000000,
                                                  10000000000,
                                                  100000000000,
                                                  1000000000000,
                                                  10000000000000,
                                                  100000000000000,
                                                  1000000000000000,
                                                  10000000000000000,
                                                  100000000000000000,
                                                  1000000000000000000,
                                                  10000000000000000000u};

// "00" "01" ... "99".
inline constexpr struct DigitPairs {
  char text[200];
  constexpr DigitPairs() : text() {
    for (int i = 0; i < 100; ++i) {
      text[2 * i] = static_cast<char>('0' + i / 10);
      text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
} digit_pairs;

static_assert(std::endian::native == std::endian::little, "digit words are built in memory order");

inline std::uint16_t pair(std::uint32_t value) {
  std::uint16_t two;
  std::memcpy(&two, digit_pairs.text + 2 * value, 2);
  return two;
}

// floor(e * log10(2)) over the exponents that occur.
inline int floor_log10_pow2(int e) { return (e * 78913) >> 18; }

// u = floor(4 x 10^p) with the facts needed to decide what lies below it.
struct Scaled {
  std::uint64_t u;
  bool below;  // some bit of H below u is set
  std::uint64_t m;
  int e;
  int p;
};

inline Scaled scaled(double magnitude, int precision) {
  const std::uint64_t bits = bits_of(magnitude);
  const auto biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  std::uint64_t m;
  int e;
  if (biased != 0) {
    m = (fraction | std::uint64_t{1} << 52) << 11;
    e = biased - 1075 - 11;
  } else {
    const int shift = std::countl_zero(fraction);
    m = fraction << shift;
    e = -1074 - shift;
  }

  const int p = precision - 1 - floor_log10_pow2(e + 63);
  const u128 high = wide::top_of_product(m, p);
  // 4 x 10^p = M * P * 2^(e + k + 2), at least 4 * 10^(n-1) and below
  // 8 * 10^n: u is the upper word of H shifted right by 3 to 61 bits.
  const auto upper = static_cast<std::uint64_t>(high >> 64);
  const auto lower = static_cast<std::uint64_t>(high);
  const int shift = -(e + power_of_ten::binary_exponent(p) + 2) - 128;
  return {upper >> shift, (upper & ((std::uint64_t{1} << shift) - 1)) != 0 || lower != 0, m, e, p};
}

// The n digits from u (its sticky bit in place) at scale p, as significand
// and the exponent of its leading digit.
inline DecimalDigits rounded(std::uint64_t u, int p, int precision) {
  std::uint64_t d = (u + 1 + ((u >> 2) & 1)) >> 2;
  if (d >= powers_of_ten[precision]) {
    u = u / 10 | (u % 10 != 0 ? 1 : 0);
    d = (u + 1 + ((u >> 2) & 1)) >> 2;
    --p;
  }
  return {d, precision - 1 - p};
}

// The digits at any precision in every case, the exact values and the
// undecided one included.
DecimalDigits digits_at_precision(double magnitude, int precision);

#ifdef PLUVO_HAS_SSE2_DIGITS
namespace sse2 {

// Four digits in each 64-bit half from four times a value < 10^4 in each of
// its four 16-bit lanes: divided by 10^3, 10^2, 10 and 1 through
// multiplications by reciprocals, and ten times the digit above taken away.
inline __m128i four_digit_lanes(__m128i spread) {
  const __m128i scaled = _mm_mulhi_epu16(spread, _mm_setr_epi16(8389, 5243, 13108, -32768, 8389, 5243, 13108, -32768));
  const __m128i leading = _mm_mulhi_epu16(
      scaled, _mm_setr_epi16(1 << 7, 1 << 11, 1 << 13, -32768, 1 << 7, 1 << 11, 1 << 13, -32768));
  return _mm_sub_epi16(leading, _mm_slli_epi64(_mm_mullo_epi16(leading, _mm_set1_epi16(10)), 16));
}

// The eight digits of value < 10^8, one in each 16-bit lane, the first in
// lane 0: value / 10^4 and value % 10^4 side by side, then split as above.
// Checked for every value below 10^8.
inline __m128i eight_digit_lanes(std::uint32_t value) {
  const __m128i whole = _mm_cvtsi32_si128(static_cast<int>(value));
  const __m128i high = _mm_srli_epi64(_mm_mul_epu32(whole, _mm_set1_epi32(static_cast<int>(0xD1B71759))), 45);
  const __m128i low = _mm_sub_epi32(whole, _mm_mul_epu32(high, _mm_set1_epi32(10000)));
  const __m128i both = _mm_slli_epi64(_mm_unpacklo_epi16(high, low), 2);
  const __m128i pairs = _mm_unpacklo_epi16(both, both);
  return four_digit_lanes(_mm_unpacklo_epi32(pairs, pairs));
}

// The eight digits of value < 10^8 as the bytes of a word in memory order.
inline std::uint64_t eight_digits(std::uint32_t value) {
  const __m128i lanes = eight_digit_lanes(value);
  return static_cast<std::uint64_t>(
      _mm_cvtsi128_si64(_mm_add_epi8(_mm_packus_epi16(lanes, lanes), _mm_set1_epi8('0'))));
}

// The sixteen digits after the first of value < 10^17, cut into four values
// below 10^4 by divisions of the whole by 10^4, 10^8, 10^12 and 10^16 side
// by side: a shorter chain of dependent operations than cuts in turn.
inline __m128i sixteen_digits_after_first(std::uint64_t value) {
  const std::uint64_t by_4 = value / 10000;
  const std::uint64_t by_8 = value / 100000000;
  const std::uint64_t by_12 = value / 1000000000000;
  const std::uint64_t by_16 = value / 10000000000000000;
  const std::uint64_t quarters = ((by_12 - by_16 * 10000) | (by_8 - by_12 * 10000) << 16 |
                                  (by_4 - by_8 * 10000) << 32 | (value - by_4 * 10000) << 48)
                                 << 2;
  const __m128i lanes = _mm_cvtsi64_si128(static_cast<long long>(quarters));
  const __m128i pairs = _mm_unpacklo_epi16(lanes, lanes);
  return _mm_add_epi8(_mm_packus_epi16(four_digit_lanes(_mm_unpacklo_epi32(pairs, pairs)),
                                       four_digit_lanes(_mm_unpackhi_epi32(pairs, pairs))),
                      _mm_set1_epi8('0'));
}

// Loaded at 16 - m: 0xFF in the bytes below m; '.' in byte m.
alignas(64) inline constexpr unsigned char below_window[32] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
alignas(64) inline constexpr unsigned char point_window[32] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '.'};

inline void write_decimal_digits(DecimalDigits digits, int point_after, char* out) {
  // The first digit, and the other sixteen.
  const char first = static_cast<char>('0' + digits.significand / 10000000000000000);
  const __m128i rest = sixteen_digits_after_first(digits.significand);
  if (point_after == 0) {
    out[0] = '.';
    out[1] = first;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2), rest);
    return;
  }
  out[0] = first;
  // The digits after the point where the point is behind the first digit;
  // for a point further on, the bytes before it are stored over them.
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2), rest);
  if (point_after == 1) {
    out[1] = '.';
  } else if (point_after == 17) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 1), rest);
    out[17] = '.';
  } else {
    // Bytes below m unmoved, the point at m, the bytes from m on one later.
    const int m = point_after - 1;
    const auto window = [](const unsigned char* w, int at) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + at));
    };
    const __m128i below = window(below_window, 16 - m);
    const __m128i up_to = window(below_window, 15 - m);
    const __m128i text = _mm_or_si128(_mm_or_si128(_mm_and_si128(below, rest), window(point_window, 16 - m)),
                                      _mm_andnot_si128(up_to, _mm_slli_si128(rest, 1)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 1), text);
  }
}

}  // namespace sse2
#endif

namespace portable {

inline std::uint64_t eight_digits(std::uint32_t value) {
  // value / 10^6 as a 32.32 fixed-point number, a little above it: the integer
  // part is the first pair, and each multiplication of the fraction by 100
  // brings the next pair up. Checked for every value below 10^8.
  std::uint64_t y = (std::uint64_t{value} * 281474977 >> 16) + 1;
  std::uint64_t word = pair(static_cast<std::uint32_t>(y >> 32));
  for (int shift = 16; shift < 64; shift += 16) {
    y = (y & 0xFFFFFFFF) * 100;
    word |= std::uint64_t{pair(static_cast<std::uint32_t>(y >> 32))} << shift;
  }
  return word;
}

inline void write_decimal_digits(DecimalDigits digits, int point_after, char* out) {
  const auto upper = static_cast<std::uint32_t>(digits.significand / 100000000);
  const auto lower = static_cast<std::uint32_t>(digits.significand % 100000000);
  const char first = static_cast<char>('0' + upper / 100000000);
  const u128 rest = eight_digits(upper % 100000000) | u128{eight_digits(lower)} << 64;
  if (point_after == 0) {
    out[0] = '.';
    out[1] = first;
    std::memcpy(out + 2, &rest, 16);
  } else if (point_after == 17) {
    out[0] = first;
    std::memcpy(out + 1, &rest, 16);
    out[17] = '.';
  } else {
    // The point goes in at byte `at` of the sixteen; the bytes from there on
    // move up one, and the last one drops out into the final byte.
    const int at = 8 * (point_after - 1);
    const u128 kept = rest & ((u128{1} << at) - 1);
    const u128 moved = kept | u128{'.'} << at | (rest ^ kept) << 8;
    out[0] = first;
    std::memcpy(out + 1, &moved, 16);
    out[17] = static_cast<char>(rest >> 120);
  }
}

}  // namespace portable

#ifdef PLUVO_DIGITS_SSE2
namespace route = sse2;
#else
namespace route = portable;
#endif

}  // namespace digits_detail

inline bool decimal_digits_by_product(double magnitude, DecimalDigits& digits) {
  const digits_detail::Scaled s = digits_detail::scaled(magnitude, 17);
  // Nothing below u below 10^16 (p >= 0): exact if the spare factors of two
  // make the scaled value an integer.
  if (!s.below && (s.p < 0 || std::countr_zero(s.m) + s.e + 2 + s.p < 0)) return false;
  digits = digits_detail::rounded(s.u | (s.below ? 1 : 0), s.p, 17);
  return true;
}

inline DecimalDigits decimal_digits(double magnitude) {
  DecimalDigits digits;
  if (decimal_digits_by_product(magnitude, digits)) return digits;
  return digits_detail::digits_at_precision(magnitude, 17);
}

inline std::uint64_t eight_digits(std::uint32_t value) { return digits_detail::route::eight_digits(value); }

inline void write_decimal_digits(DecimalDigits digits, int point_after, char* out) {
  digits_detail::route::write_decimal_digits(digits, point_after, out);
}

}  // namespace textio
