// The cold paths of the digit conversion and the digits at other precisions;
// the 17-digit conversion itself is inline in the header, the shortest digits
// in shortest_digits.cpp.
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

}  // namespace digits_detail

RoundedDigits rounded_decimal_digits(double magnitude, int precision) {
  const DecimalDigits digits = digits_detail::digits_at_precision(magnitude, precision);
  return {digits.significand, digits.exponent, precision};
}

}  // namespace numeric
