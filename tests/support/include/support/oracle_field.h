// The 25-character real field built from the C library's correctly rounded
// formatted output: an independent route to the digits, for checking the
// record layer's own field.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace oracle {

inline std::string right_justified(const std::string& text, std::size_t width) {
  return std::string(width - text.size(), ' ') + text;
}

inline std::string real_field(double value) {
  if (std::isnan(value)) return right_justified("NaN", 25);
  if (std::isinf(value)) return right_justified(value > 0 ? "Infinity" : "-Infinity", 25);
  const double magnitude = std::fabs(value);
  const char* sign = std::signbit(value) ? "-" : "";
  char text[64];
  if (magnitude == 0 || (magnitude >= 0.1 && magnitude < 1e17)) {
    int digits = 0;
    while (digits < 17 && magnitude >= std::pow(10.0, digits)) ++digits;
    const int fraction = magnitude == 0 ? 16 : 17 - digits;
    std::snprintf(text, sizeof text, "%s%.*f%s", sign, fraction, magnitude,
                  fraction == 0 ? "." : "");
    return right_justified(text, 20) + "     ";
  }
  char mantissa[40];
  std::snprintf(mantissa, sizeof mantissa, "%.16e", magnitude);
  char* mark = std::strchr(mantissa, 'e');
  const int exponent = std::atoi(mark + 1);
  *mark = '\0';
  std::snprintf(text, sizeof text, "%s%sE%c%03d", sign, mantissa, exponent < 0 ? '-' : '+',
                std::abs(exponent));
  return right_justified(text, 25);
}

}  // namespace oracle
