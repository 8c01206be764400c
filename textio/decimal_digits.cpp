// Seventeen digits by one wide multiplication.
//
//   1. Write x = M * 2^E with 2^63 <= M < 2^64 (subnormals normalised too) and
//      take L = floor((E + 63) * log10(2)), p = 16 - L, so that
//      10^16 <= x * 10^p < 2 * 10^17.
//   2. 10^p = P * 2^k from the table, P of 128 bits rounded up. The top 128
//      bits H of the 192-bit product M * P, shifted, give u = floor(4 x 10^p),
//      two fraction bits, and a sticky bit for what was shifted out.
//   3. Exactness: M * P exceeds the exact M * 10^p * 2^-k by less than M <
//      2^64, one unit of the dropped low word. So when the bits of H below u
//      are not all zero, u is the exact floor and the value is not a multiple
//      of 1/4 of a unit: the sticky bit is right. When they are all zero the
//      scaled value is either exactly u or within 2^-66 of a quarter unit; an
//      exact test on M and E tells which, and the rare second kind, if it ever
//      occurs, is left to std::to_chars.
//   4. Round half to even on the two fraction bits and the sticky bit. A result
//      of 10^17 or more means 18 digits: u is divided by 10, keeping the sticky
//      bit, and rounded again one decimal place higher.
#include "textio/decimal_digits.h"

#include <bit>
#include <charconv>
#include <cstring>

#include "textio/power_of_ten_table.h"

namespace textio {

namespace {

__extension__ typedef unsigned __int128 u128;

constexpr std::uint64_t ten_to_16 = 10000000000000000;
constexpr std::uint64_t ten_to_17 = 100000000000000000;

// "00" "01" ... "99".
constexpr struct DigitPairs {
  char text[200];
  constexpr DigitPairs() : text() {
    for (int i = 0; i < 100; ++i) {
      text[2 * i] = static_cast<char>('0' + i / 10);
      text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
} digit_pairs;

void write_pair(std::uint32_t value, char* out) { std::memcpy(out, digit_pairs.text + 2 * value, 2); }

// floor(e * log10(2)) over the exponents that occur.
int floor_log10_pow2(int e) { return (e * 78913) >> 18; }

// Whether M * 2^e * 10^p is an integer.
bool is_integer(std::uint64_t m, int e, int p) {
  int twos = std::countr_zero(m) + e;
  if (p >= 0) return twos + p >= 0;
  // 5^28 > 2^64: no M is a multiple of it.
  if (p < -27) return false;
  std::uint64_t five_power = 1;
  for (int i = 0; i < -p; ++i) five_power *= 5;
  return m % five_power == 0 && twos + p >= 0;
}

// The slow and certain route, for the case the product cannot decide.
DecimalDigits digits_from_library(double magnitude) {
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 16).ptr;
  std::uint64_t significand = static_cast<std::uint64_t>(text[0] - '0');
  for (int i = 2; i < 18; ++i) significand = significand * 10 + static_cast<std::uint64_t>(text[i] - '0');
  int exponent = 0;
  for (const char* c = text + 20; c != end; ++c) exponent = exponent * 10 + (*c - '0');
  return {significand, text[19] == '-' ? -exponent : exponent};
}

}  // namespace

DecimalDigits decimal_digits(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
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

  int p = 16 - floor_log10_pow2(e + 63);
  const power_of_ten::Power& power = power_of_ten::table[p - power_of_ten::first_exponent];
  const int k = power_of_ten::binary_exponent(p);
  const u128 high = u128{m} * power.high + ((u128{m} * power.low) >> 64);
  // 4 x 10^p = M * P * 2^(e + k + 2), below 2^60 and at least 2^55: u is the
  // upper word of H shifted right by 3 to 8 bits.
  const auto upper = static_cast<std::uint64_t>(high >> 64);
  const auto lower = static_cast<std::uint64_t>(high);
  const int shift = -(e + k + 2) - 128;
  std::uint64_t u = upper >> shift;
  const bool below = (upper & ((std::uint64_t{1} << shift) - 1)) != 0 || lower != 0;
  if (!below && !is_integer(m, e + 2, p)) return digits_from_library(magnitude);
  u |= below ? 1 : 0;

  std::uint64_t d = (u + 1 + ((u >> 2) & 1)) >> 2;
  if (d >= ten_to_17) {
    u = u / 10 | (u % 10 != 0 ? 1 : 0);
    d = (u + 1 + ((u >> 2) & 1)) >> 2;
    --p;
  }
  return {d, 16 - p};
}

void write_eight_digits(std::uint32_t value, char* out) {
  const std::uint32_t high = value / 10000;
  const std::uint32_t low = value % 10000;
  write_pair(high / 100, out);
  write_pair(high % 100, out + 2);
  write_pair(low / 100, out + 4);
  write_pair(low % 100, out + 6);
}

int write_decimal_digits(double magnitude, char* out) {
  const DecimalDigits digits = decimal_digits(magnitude);
  const std::uint64_t rest = digits.significand % ten_to_16;
  out[0] = static_cast<char>('0' + digits.significand / ten_to_16);
  out[1] = '.';
  write_eight_digits(static_cast<std::uint32_t>(rest / 100000000), out + 2);
  write_eight_digits(static_cast<std::uint32_t>(rest % 100000000), out + 10);
  return digits.exponent;
}

}  // namespace textio
