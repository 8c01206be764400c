// The standard library's digits of a value, as a significand and the decimal
// exponent of its first digit: the oracle of the digits, for the tests and
// the verification program.
#pragma once

#include <charconv>
#include <cstdint>

#include "numeric/decimal_digits.h"

namespace support {

inline numeric::DecimalDigits library_digits(double value) {
  char text[32];
  const char* end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 16).ptr;
  std::uint64_t significand = static_cast<std::uint64_t>(text[0] - '0');
  for (int i = 2; i < 18; ++i)
    significand = significand * 10 + static_cast<std::uint64_t>(text[i] - '0');
  int exponent = 0;
  for (const char* c = text + 20; c != end; ++c) exponent = exponent * 10 + (*c - '0');
  return {significand, text[19] == '-' ? -exponent : exponent};
}

/// The digits and exponent of to_chars's scientific text "d.ddde±xx".
inline numeric::RoundedDigits from_scientific(const char* text, const char* end) {
  numeric::RoundedDigits digits{0, 0, 0};
  const char* c = text;
  for (; c != end && *c != 'e'; ++c) {
    if (*c == '.') continue;
    digits.significand = digits.significand * 10 + static_cast<std::uint64_t>(*c - '0');
    ++digits.count;
  }
  int exponent = 0;
  for (const char* d = c + 2; d < end; ++d) exponent = exponent * 10 + (*d - '0');
  digits.exponent = c[1] == '-' ? -exponent : exponent;
  return digits;
}

/// The first `precision` digits, correctly rounded.
inline numeric::RoundedDigits library_rounded(double value, int precision) {
  char text[48];
  const char* end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, precision - 1)
          .ptr;
  return from_scientific(text, end);
}

/// The shortest digits that read back.
inline numeric::RoundedDigits library_shortest(double value) {
  char text[48];
  const char* end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
  return from_scientific(text, end);
}

}  // namespace support
