// The scaling of decimal_digits.h (its steps 1 to 4): u = floor(4 x 10^p)
// by the wide product, the facts that decide what lies below it, and the
// rounding to n digits. Included by decimal_digits.h after its declarations.
#pragma once

#include <bit>
#include <cstdint>

#include "numeric/binary64_bits.h"
#include "numeric/power_of_ten.h"
#include "numeric/wide_product.h"

namespace numeric::digits_detail {

using wide::u128;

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

}  // namespace numeric::digits_detail
