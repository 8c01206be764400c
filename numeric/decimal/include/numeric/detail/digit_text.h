// The text of decimal_digits.h (its step 5), built in registers and stored
// without being read back: with SSE2 all sixteen digits after the first at
// once, elsewhere two at a time from a table of pairs. Both routes are
// compiled where SSE2 is; `route` names the one the build writes with.
// Included by decimal_digits.h after its declarations.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#ifdef PLUVO_HAS_SSE2_DIGITS
#include <emmintrin.h>
#endif

#include "numeric/wide_product.h"

namespace numeric::digits_detail {

using wide::u128;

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

#ifdef PLUVO_HAS_SSE2_DIGITS
namespace sse2 {

// Four digits in each 64-bit half from four times a value < 10^4 in each of
// its four 16-bit lanes: divided by 10^3, 10^2, 10 and 1 through
// multiplications by reciprocals, and ten times the digit above taken away.
inline __m128i four_digit_lanes(__m128i spread) {
  const __m128i scaled =
      _mm_mulhi_epu16(spread, _mm_setr_epi16(8389, 5243, 13108, -32768, 8389, 5243, 13108, -32768));
  const __m128i leading = _mm_mulhi_epu16(
      scaled, _mm_setr_epi16(1 << 7, 1 << 11, 1 << 13, -32768, 1 << 7, 1 << 11, 1 << 13, -32768));
  return _mm_sub_epi16(leading, _mm_slli_epi64(_mm_mullo_epi16(leading, _mm_set1_epi16(10)), 16));
}

// The eight digits of value < 10^8, one in each 16-bit lane, the first in
// lane 0: value / 10^4 and value % 10^4 side by side, then split as above.
// Checked for every value below 10^8.
inline __m128i eight_digit_lanes(std::uint32_t value) {
  const __m128i whole = _mm_cvtsi32_si128(static_cast<int>(value));
  const __m128i high =
      _mm_srli_epi64(_mm_mul_epu32(whole, _mm_set1_epi32(static_cast<int>(0xD1B71759))), 45);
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
alignas(64) inline constexpr unsigned char point_window[32] = {0, 0, 0, 0, 0, 0, 0, 0,  0,
                                                               0, 0, 0, 0, 0, 0, 0, '.'};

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
    const __m128i text =
        _mm_or_si128(_mm_or_si128(_mm_and_si128(below, rest), window(point_window, 16 - m)),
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

}  // namespace numeric::digits_detail
