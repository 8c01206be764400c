// The shortest digits by three round-to-odd products (the Schubfach method,
// R. Giulietti, "The Schubfach way to render doubles", 2020).
//
// x = c * 2^q reads back from every decimal in its rounding interval R, from
// halfway to the value below to halfway to the value above (a quarter of a
// unit below where c is the lowest significand of a binade), the ends
// included when c is even. Take the scale 10^p with 1 <= 2^q * 10^p < 10
// (3/4 of 2^q where the interval is narrow below): R scaled is at most 10
// wide and at least 1. So it holds at most one multiple of 10, which, when
// there is one, is the shortest; otherwise it holds the floor s or the
// ceiling s + 1 of x scaled, and of those the nearer one that it holds.
//
// The three ends c, c -/+ half a unit are scaled by one 64 x 128-bit product
// each with the table's power g >= 10^p (one more than 10^p where the table's
// power is exact, so that g is always the floor plus one), keeping two bits
// below the point and rounding to odd: a result is odd whenever anything
// below them was cut off. The paper proves that with g so taken these
// rounded products order every comparison below exactly as the exact values
// would, so no undecided case remains.
#include <bit>
#include <cstdint>

#include "numeric/decimal_digits.h"

namespace numeric {

namespace {

using digits_detail::floor_log10_pow2;
using digits_detail::powers_of_ten;
using wide::u128;

// floor(log10(3/4 * 2^q)) over the exponents of binary64 (checked
// exponent by exponent against exact fractions).
int floor_log10_three_quarters_pow2(int q) { return (q * 1262611 - 524031) >> 22; }

// The table's 10^p for 0 <= p <= 55 is 5^p shifted, exact in 128 bits.
constexpr int last_exact_power = 55;

struct Power128 {
  std::uint64_t high;
  std::uint64_t low;
};

Power128 power_above(int p) {
  const power_of_ten::Power& power = power_of_ten::table[p - power_of_ten::first_exponent];
  if (p < 0 || p > last_exact_power) return {power.high, power.low};
  // One more than the exact power: the low word is never all ones, for 5^p
  // shifted to 128 bits ends in zeros.
  return {power.high, power.low + 1};
}

// floor(g * cp / 2^128), made odd when the bits below carry anything: the
// low word of the lower product is dropped, so the middle word is taken as
// zero up to the one unit that g's excess may add.
std::uint64_t round_to_odd(Power128 g, std::uint64_t cp) {
  const u128 lower = wide::product(g.low, cp);
  const u128 upper = wide::product(g.high, cp) + (lower >> 64);
  const auto top = static_cast<std::uint64_t>(upper >> 64);
  return top | (static_cast<std::uint64_t>(upper) > 1 ? 1 : 0);
}

// The digits with their trailing zeros taken off, coarsest first.
RoundedDigits trimmed(std::uint64_t significand, int exponent_of_last) {
  while (significand % 100000000 == 0) {
    significand /= 100000000;
    exponent_of_last += 8;
  }
  if (significand % 10000 == 0) {
    significand /= 10000;
    exponent_of_last += 4;
  }
  if (significand % 100 == 0) {
    significand /= 100;
    exponent_of_last += 2;
  }
  if (significand % 10 == 0) {
    significand /= 10;
    exponent_of_last += 1;
  }
  // The digits' count from the bits': floor(bits * log10(2)) is the count
  // or one less.
  const int bits = 64 - std::countl_zero(significand);
  const int guess = (bits * 1233) >> 12;
  const int count = guess + (significand >= powers_of_ten[guess] ? 1 : 0);
  return {significand, exponent_of_last + count - 1, count};
}

// A whole number below 2^53: its own digits are the shortest and the
// nearest, for the interval is narrower than 1 and holds no other integer.
bool whole_number(std::uint64_t c, int q, RoundedDigits& digits) {
  if (q >= 0 || q < -52) return false;
  const std::uint64_t fraction_mask = (std::uint64_t{1} << -q) - 1;
  if ((c & fraction_mask) != 0) return false;
  digits = trimmed(c >> -q, 0);
  return true;
}

}  // namespace

RoundedDigits shortest_decimal_digits(double magnitude) {
  const std::uint64_t bits = bits_of(magnitude);
  const auto biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t c = biased != 0 ? fraction | std::uint64_t{1} << 52 : fraction;
  const int q = biased != 0 ? biased - 1075 : -1074;
  RoundedDigits whole;
  if (whole_number(c, q, whole)) return whole;

  const bool narrow_below = fraction == 0 && biased > 1;
  const int p = -(narrow_below ? floor_log10_three_quarters_pow2(q) : floor_log10_pow2(q));
  // 1 to 4: the ends times 2^h come out with two bits below the point.
  const int h = q + power_of_ten::binary_exponent(p) + 128;
  const Power128 g = power_above(p);

  const std::uint64_t cb = c << 2;
  const std::uint64_t cbl = cb - (narrow_below ? 1 : 2);
  const std::uint64_t cbr = cb + 2;
  const std::uint64_t vb = round_to_odd(g, cb << h);
  // An odd c leaves both ends out of the interval.
  const std::uint64_t out = c & 1;
  const std::uint64_t vbl = round_to_odd(g, cbl << h) + out;
  const std::uint64_t vbr = round_to_odd(g, cbr << h) - out;

  // s = floor(x * 10^p); in fourths, the interval runs from vbl to vbr.
  const std::uint64_t s = vb >> 2;
  if (s >= 10) {
    const std::uint64_t sp = s / 10;
    const bool lower_in = vbl <= 40 * sp;
    const bool upper_in = 40 * sp + 40 <= vbr;
    if (lower_in != upper_in) return trimmed(sp + (upper_in ? 1 : 0), 1 - p);
  }
  const std::uint64_t t = s + 1;
  const bool s_in = vbl <= 4 * s;
  const bool t_in = 4 * t <= vbr;
  if (s_in != t_in) return trimmed(s_in ? s : t, -p);
  // Both in: the nearer, ties to the even one (4s + 2 is the midpoint).
  const std::uint64_t midpoint = 4 * s + 2;
  const bool take_t = vb > midpoint || (vb == midpoint && (s & 1) != 0);
  return trimmed(take_t ? t : s, -p);
}

}  // namespace numeric
