// The standard library's 17 significant digits of a value, as a significand
// and the decimal exponent of its first digit: the oracle of the digits.
#pragma once

#include <charconv>
#include <cstdint>

#include "textio/decimal_digits.h"

namespace support {

inline textio::DecimalDigits library_digits(double value) {
  char text[32];
  const char* end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 16).ptr;
  std::uint64_t significand = static_cast<std::uint64_t>(text[0] - '0');
  for (int i = 2; i < 18; ++i) significand = significand * 10 + static_cast<std::uint64_t>(text[i] - '0');
  int exponent = 0;
  for (const char* c = text + 20; c != end; ++c) exponent = exponent * 10 + (*c - '0');
  return {significand, text[19] == '-' ? -exponent : exponent};
}

}  // namespace support
