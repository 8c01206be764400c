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
// file. The other precisions and the shortest digits are out of line. The
// scaling and the two routes' text are in detail/ headers, included at the end.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#define PLUVO_HAS_SSE2_DIGITS 1
#if !defined(PLUVO_PORTABLE_DIGITS)
#define PLUVO_DIGITS_SSE2 1
#endif
#endif
#ifdef PLUVO_DIGITS_SSE2
#define PLUVO_DIGIT_ROUTE sse2_digit_route
#else
#define PLUVO_DIGIT_ROUTE portable_digit_route
#endif

namespace numeric {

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

/// The same for a binary32 `magnitude` (finite, > 0): the fewest digits the
/// C library's strtof reads back to it, of those the nearest. The one place
/// a published single-precision constant gets its decimal.
RoundedDigits shortest_single_digits(float magnitude);

/// The same digits as decimal_digits when the product alone decides them,
/// which is every case but exact values of 10^16 and more and the undecided
/// one; false leaves `digits` unset. For a caller that keeps the rare case out
/// of line.
bool decimal_digits_by_product(double magnitude, DecimalDigits& digits);

// The two routes write the same bytes by different code, so each has a
// namespace of its own: a program that holds both (the tests do) holds two
// functions, never two definitions of one.
inline namespace PLUVO_DIGIT_ROUTE {

/// Writes the 17 digits of `digits` at `out` with a point after the first
/// `point_after` of them (0 to 17): 18 bytes, such as "123.45600000000000",
/// ".50000000000000000" or "1.0000000000000000".
void write_decimal_digits(DecimalDigits digits, int point_after, char* out);

/// The eight digits of `value` < 10^8, leading zeros included, as the bytes
/// of a word in memory order (the first digit in the lowest byte).
std::uint64_t eight_digits(std::uint32_t value);

/// The digits of `digits` (count 1 to 17) with zeros after them to 17, in
/// registers: the first sixteen as the bytes of two words in memory order,
/// and the seventeenth.
struct SignificandText {
  std::uint64_t first_eight;
  std::uint64_t next_eight;
  char last;
};
SignificandText significand_text(RoundedDigits digits);

/// The same 17 bytes at `out`: the first `count` are the digits.
void write_significand(RoundedDigits digits, char* out);

}  // namespace PLUVO_DIGIT_ROUTE

}  // namespace numeric

#include "numeric/detail/digit_scaling.h"
#include "numeric/detail/digit_text.h"

namespace numeric {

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

inline namespace PLUVO_DIGIT_ROUTE {

inline std::uint64_t eight_digits(std::uint32_t value) {
  return digits_detail::route::eight_digits(value);
}

inline void write_decimal_digits(DecimalDigits digits, int point_after, char* out) {
  digits_detail::route::write_decimal_digits(digits, point_after, out);
}

inline SignificandText significand_text(RoundedDigits digits) {
  using digits_detail::powers_of_ten;
  // Seventeen digits with the zeros after: two words of eight, then the last.
  const std::uint64_t all = digits.significand * powers_of_ten[17 - digits.count];
  const std::uint64_t first = all / 10;
  return {eight_digits(static_cast<std::uint32_t>(first / powers_of_ten[8])),
          eight_digits(static_cast<std::uint32_t>(first % powers_of_ten[8])),
          static_cast<char>('0' + all % 10)};
}

inline void write_significand(RoundedDigits digits, char* out) {
  const SignificandText text = significand_text(digits);
  std::memcpy(out, &text.first_eight, 8);
  std::memcpy(out + 8, &text.next_eight, 8);
  out[16] = text.last;
}

}  // namespace PLUVO_DIGIT_ROUTE

}  // namespace numeric
