// C99 Annex F's special values of pow (F.10.4.4), as values: where the
// annex raises divide-by-zero or invalid, the value alone is returned (the
// web build has no floating-point flags to raise).
#include <cmath>
#include <cstdint>
#include <limits>

#include "numeric/binary64_bits.h"
#include "numeric/detail/pow_special.h"

namespace numeric::power {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

bool is_nan(double v) { return v != v; }
bool is_infinite(double v) { return v == infinity || v == -infinity; }

// 0 or infinity as |x| < 1 and y's sign (for y infinite) ask.
double power_of_infinite_exponent(double x, double y) {
  const double magnitude = x < 0 ? -x : x;
  if (magnitude == 1) return 1.0;
  return (magnitude < 1) == (y < 0) ? infinity : 0.0;
}

double power_of_zero(double x, double y, Parity parity) {
  if (y < 0) return parity == Parity::odd ? std::copysign(infinity, x) : infinity;
  return parity == Parity::odd ? x : 0.0;
}

double power_of_infinity(double x, double y, Parity parity) {
  const bool odd = x < 0 && parity == Parity::odd;
  if (y < 0) return odd ? -0.0 : 0.0;
  return odd ? -infinity : infinity;
}

}  // namespace

Parity parity_of(double y) {
  const std::uint64_t bits = bits_of(y);
  const int biased = static_cast<int>(bits >> 52 & 0x7FF);
  if (biased == 0) return (bits << 1) == 0 ? Parity::even : Parity::not_integer;
  // |y| = significand * 2^(biased - 1075), significand of 53 bits.
  const int fraction_bits = 1075 - biased;
  if (fraction_bits < 0) return Parity::even;          // |y| >= 2^53
  if (fraction_bits > 52) return Parity::not_integer;  // 0 < |y| < 1
  const std::uint64_t significand = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1}
                                                                                  << 52;
  if ((significand & ((std::uint64_t{1} << fraction_bits) - 1)) != 0) return Parity::not_integer;
  return (significand >> fraction_bits & 1) != 0 ? Parity::odd : Parity::even;
}

std::optional<double> special_power(double x, double y) {
  if (y == 0 || x == 1) return 1.0;
  if (is_nan(x) || is_nan(y)) return std::numeric_limits<double>::quiet_NaN();
  if (is_infinite(y)) return power_of_infinite_exponent(x, y);
  const Parity parity = parity_of(y);
  if (x == 0) return power_of_zero(x, y, parity);
  if (is_infinite(x)) return power_of_infinity(x, y, parity);
  if (x < 0 && parity == Parity::not_integer) return std::numeric_limits<double>::quiet_NaN();
  return std::nullopt;
}

}  // namespace numeric::power
