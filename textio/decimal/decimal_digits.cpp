// The cold paths of the 17-digit conversion; the conversion itself is inline
// in the header.
#include "textio/decimal_digits.h"

#include <charconv>

namespace textio::digits_detail {

bool is_integer_over_power_of_five(std::uint64_t m, int e, int n) {
  // 5^28 > 2^64: no M is a multiple of it.
  if (n > 27) return false;
  std::uint64_t five_power = 1;
  for (int i = 0; i < n; ++i) five_power *= 5;
  return m % five_power == 0 && std::countr_zero(m) + e >= 0;
}

DecimalDigits digits_of_exact_or_undecided(double magnitude) {
  const Scaled s = scaled(magnitude);
  if (!is_integer(s.m, s.e + 2, s.p)) return digits_from_library(magnitude);
  return rounded(s.u, s.p);
}

DecimalDigits digits_from_library(double magnitude) {
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 16).ptr;
  std::uint64_t significand = static_cast<std::uint64_t>(text[0] - '0');
  for (int i = 2; i < 18; ++i) significand = significand * 10 + static_cast<std::uint64_t>(text[i] - '0');
  int exponent = 0;
  for (const char* c = text + 20; c != end; ++c) exponent = exponent * 10 + (*c - '0');
  return {significand, text[19] == '-' ? -exponent : exponent};
}

}  // namespace textio::digits_detail
