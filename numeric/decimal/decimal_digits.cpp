// The cold paths of the digit conversion, the digits at other precisions and
// the shortest digits; the 17-digit conversion itself is inline in the header.
#include "numeric/decimal_digits.h"

#include "numeric/detail/exact_compare.h"

namespace numeric {

namespace digits_detail {

DecimalDigits digits_at_precision(double magnitude, int precision) {
  const Scaled s = scaled(magnitude, precision);
  if (s.below) return rounded(s.u | 1, s.p, precision);
  if (exact::is_integer(s.m, s.e + 2, s.p)) return rounded(s.u, s.p, precision);
  // Within at most 2^-67 of u on one side or the other, never on it: floor u or
  // u - 1, something below it either way.
  const std::uint64_t floor = exact::at_least(s.m, s.e + 2, s.p, s.u) ? s.u : s.u - 1;
  return rounded(floor | 1, s.p, precision);
}

namespace {

// floor(c * 2^e * 10^p) for c > 0 and a result from 1 to below 2^64, with
// whether anything was cut off; by the product, the undecided case (nothing
// below the floor in H) by the exact tests.
struct Floor {
  std::uint64_t value;
  bool inexact;
};

Floor scaled_floor(std::uint64_t c, int e, int p) {
  const int zeros = std::countl_zero(c);
  const u128 high = wide::top_of_product(c << zeros, p);
  // The product is M * P * 2^(e - zeros + k); H ignores its low 64 bits, and
  // H >= 2^126 with the result below 2^64 puts the shift from 63 to 127.
  const int shift = zeros - e - power_of_ten::binary_exponent(p) - 64;
  const auto value = static_cast<std::uint64_t>(high >> shift);
  if ((high & ((u128{1} << shift) - 1)) != 0) return {value, true};
  if (exact::is_integer(c, e, p)) return {value, false};
  return {exact::at_least(c, e, p, value) ? value : value - 1, true};
}

int digit_count(std::uint64_t n) {
  int count = 1;
  while (count < 20 && n >= powers_of_ten[count]) ++count;
  return count;
}

}  // namespace

}  // namespace digits_detail

RoundedDigits rounded_decimal_digits(double magnitude, int precision) {
  const DecimalDigits digits = digits_detail::digits_at_precision(magnitude, precision);
  return {digits.significand, digits.exponent, precision};
}

// x = m * 2^e reads back from every decimal in its rounding interval, from
// halfway to the value below to halfway to the value above (a quarter of a
// unit below where m is the lowest of a binade's significands), the ends
// included when m is even. At the scale 10^p of 17 digits the interval is
// wider than 1, so it holds integers; the shortest digits are those of the
// multiples of the largest power of ten 10^k it still holds, and of those the
// one nearest to x. Where 10^k itself is such a multiple, a single digit
// times 10^(k-1) below it may be as short and nearer (the smallest subnormals).
RoundedDigits shortest_decimal_digits(double magnitude) {
  using namespace digits_detail;
  const std::uint64_t bits = bits_of(magnitude);
  const auto biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t m = biased != 0 ? fraction | std::uint64_t{1} << 52 : fraction;
  const int e = biased != 0 ? biased - 1075 : -1074;
  const bool included = m % 2 == 0;
  const bool narrow_below = fraction == 0 && biased > 1;

  const int p = 16 - floor_log10_pow2(e - std::countl_zero(m) + 63);
  const Floor high = scaled_floor(2 * m + 1, e - 1, p);
  const Floor low =
      narrow_below ? scaled_floor(4 * m - 1, e - 2, p) : scaled_floor(2 * m - 1, e - 1, p);
  // The integers of the interval at this scale, and then the multiples of
  // each power of ten in it, from bottom * 10^k to top * 10^k.
  const std::uint64_t lowest_integer = low.value + (low.inexact || !included ? 1 : 0);
  std::uint64_t top = high.value - (!high.inexact && !included ? 1 : 0);
  std::uint64_t bottom = lowest_integer;
  int k = 0;
  while (top / 10 >= (bottom + 9) / 10) {
    top /= 10;
    bottom = (bottom + 9) / 10;
    ++k;
  }

  // The nearest multiple of 10^k to x, from floor(2x / 10^k), kept inside.
  const Floor twice = scaled_floor(m, e + 1, p - k);
  std::uint64_t j =
      (twice.value >> 1) + ((twice.value & 1) != 0 && (twice.inexact || (twice.value & 2) != 0));
  j = j < bottom ? bottom : j > top ? top : j;
  if (j == 1 && k > 0) {
    // 10^k is in the interval: the digits d * 10^(k-1) of it too, d <= 9.
    const Floor finer = scaled_floor(m, e + 1, p - k + 1);
    const std::uint64_t lowest = (lowest_integer + powers_of_ten[k - 1] - 1) / powers_of_ten[k - 1];
    if (lowest <= 9) {
      std::uint64_t d = (finer.value >> 1) +
                        ((finer.value & 1) != 0 && (finer.inexact || (finer.value & 2) != 0));
      d = d < lowest ? lowest : d > 9 ? 9 : d;
      // d * 10^(k-1) is nearer than 10^k when 2x / 10^(k-1) < 10 + d.
      if (finer.value < 10 + d || (finer.value == 10 + d && !finer.inexact && d % 2 == 0))
        return {d, k - 1 - p, 1};
    }
  }
  const int count = digit_count(j);
  return {j, count - 1 + k - p, count};
}

}  // namespace numeric
