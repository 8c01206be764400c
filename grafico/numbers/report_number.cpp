#include "grafico/report_number.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "numeric/decimal_digits.h"
#include "portuguese_digits.h"

namespace grafico {

namespace {

using portuguese::group_digits;
using portuguese::minus_sign;

std::string padded(std::uint64_t significand, int count) {
  std::string digits = std::to_string(significand);
  if (static_cast<int>(digits.size()) < count) {
    digits.insert(0, static_cast<std::size_t>(count) - digits.size(), '0');
  }
  return digits;
}

// `digits` scaled so that the last one is in the place 10^-decimals.
std::string with_comma(std::string digits, int decimals) {
  std::size_t places = static_cast<std::size_t>(decimals);
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  std::string integer = digits.substr(0, digits.size() - places);
  std::string text = group_digits(integer);
  if (places > 0) {
    text += ',';
    text.append(digits, digits.size() - places, places);
  }
  return text;
}

}  // namespace

std::string fixed_decimals(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "\u221E" : std::string(minus_sign) + "\u221E";
  decimals = std::clamp(decimals, 0, 6);
  double magnitude = std::fabs(value);
  std::string digits;  // the rounded value in units of 10^-decimals
  if (magnitude != 0) {
    numeric::DecimalDigits all = numeric::decimal_digits(magnitude);
    // As many significant digits as reach the last place. Where 17 digits
    // carry into the next power of ten the exponent is one too high, and one
    // digit more is rounded off: the same result.
    int precision = all.exponent + 1 + decimals;
    if (precision > 17) {
      digits = padded(all.significand, 17);
      digits.append(static_cast<std::size_t>(precision - 17), '0');
    } else if (precision >= 1) {
      numeric::RoundedDigits rounded = numeric::rounded_decimal_digits(magnitude, precision);
      // A carry adds a digit and keeps the last one in its place.
      digits = padded(rounded.significand, rounded.count);
      if (rounded.exponent > all.exponent) digits += '0';
    } else if (precision == 0 && all.significand > 50000000000000000u) {
      // Under one unit of the last place: one unit when above its half
      // (judged on 17 digits; no storm value sits within 10^-17 of it).
      digits.assign(1, '1');
    }
  }
  bool zero = digits.find_first_not_of('0') == std::string::npos;
  if (zero) digits.assign(1, '0');
  std::string text = with_comma(digits, decimals);
  if (value < 0 && !zero) text.insert(0, minus_sign);
  return text;
}

std::string minutes_text(double value) {
  if (!std::isfinite(value)) return fixed_decimals(value, 0);
  if (value == 0) return "0";
  numeric::RoundedDigits shortest = numeric::shortest_decimal_digits(std::fabs(value));
  // At most four places: a step of a third of a minute reads "0,3333".
  int decimals = std::clamp(shortest.count - 1 - shortest.exponent, 0, 4);
  std::string text = fixed_decimals(value, decimals);
  if (text.find(',') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == ',') text.pop_back();
  }
  return text;
}

std::string program_digits(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  std::string sign = std::signbit(value) ? "-" : "";
  double magnitude = std::fabs(value);
  if (magnitude == 0) return sign + "0.0000000000000000";
  numeric::DecimalDigits all = numeric::decimal_digits(magnitude);
  std::string digits = padded(all.significand, 17);
  if (magnitude >= 0.1 && all.exponent < 17) {
    if (all.exponent < 0) return sign + "0." + digits;  // 0.1 <= x < 1
    std::size_t integer = static_cast<std::size_t>(all.exponent) + 1;
    return sign + digits.substr(0, integer) + "." + digits.substr(integer);
  }
  std::string exponent_digits = std::to_string(std::abs(all.exponent));
  exponent_digits.insert(0, exponent_digits.size() < 3 ? 3 - exponent_digits.size() : 0, '0');
  return sign + digits.substr(0, 1) + "." + digits.substr(1) + "E" +
         (all.exponent < 0 ? "-" : "+") + exponent_digits;
}

}  // namespace grafico
