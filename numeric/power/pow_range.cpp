// The early decision on the range of x^y, from a binary64 estimate of
// log2 x with a proven relative error.
//
// As in the accurate path, x = 2^E m with m in [2^-1/2, 2^1/2] (E and m
// exact), ln m = 2 atanh(s), s = (m - 1) / (m + 1), |s| < 0.1716,
// z = s^2 < 0.02944. m - 1 is exact (Sterbenz), m + 1 and the quotient are
// rounded once each, so s is within a relative 2.01 * 2^-53, z within
// 5.1 * 2^-53. The series 2 atanh(s) / s = sum of 2 z^k / (2k+1) is taken
// to k = 8, by Horner's rule on positive numbers: each step keeps the
// relative error of the last one plus z's, plus 3 roundings (the product,
// the sum, the constant), so the nine steps end within 9 * 8.1 * 2^-53 <
// 2^-46.7. The terms left out are below z^9 / (19 (1 - z)) < 2^-50.9 of the
// series (which is at least 2). ln m is then within 2^-46.3, log2 m = ln m
// * log2(e) within 2^-46.1, and E + log2 m within 2^-45.9 (for E != 0,
// |E| >= 1 >= 2 |log2 m|, so the sum is at least half the larger term). The
// product by y adds one rounding: l = y * log2(x) (1 + d) with |d| < 2^-45.
//
// So l > 1025 means y log2 x > 1024 (x^y >= 2^1024 rounds to +inf), and
// l < -1077 means y log2 x < -1076 (x^y < 2^-1075 rounds to +0). Between,
// |y log2 x| < 1077 (1 + 2^-45) < 1100. A product that overflows to an
// infinity has the sign of the exact one and is far beyond both bounds.
#include "numeric/detail/pow_range.h"

#include <cstdint>

#include "numeric/detail/binary64_rounding.h"
#include "numeric/rounded_product.h"
#include "numeric/wide_product.h"

namespace numeric::power {

namespace {

double log2_estimate(double x) {
  const Binary64Parts parts = parts_of(x);
  const std::uint64_t significand = parts.significand;
  const bool above_root_two = wide::u128{significand} * significand > wide::u128{1} << 105;
  const double unit = above_root_two ? 0x1p53 : 0x1p52;
  const int binary_exponent = parts.exponent + (above_root_two ? 53 : 52);
  const double m = static_cast<double>(significand) / unit;  // exact
  const double s = (m - 1) / (m + 1);
  const double z = product(s, s);
  double series = 2.0 / 17;
  for (int k = 7; k >= 0; --k) series = product(series, z) + 2.0 / (2 * k + 1);
  return binary_exponent + product(product(s, series), 1.4426950408889634);
}

}  // namespace

PowerRange range_of_power(double x, double y) {
  const double estimate = y * log2_estimate(x);
  if (estimate > 1025) return PowerRange::overflows;
  if (estimate < -1077) return PowerRange::underflows;
  return PowerRange::within;
}

}  // namespace numeric::power
