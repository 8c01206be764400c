#include "grafico/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "numeric/decimal_digits.h"
#include "portuguese_digits.h"

namespace grafico {

namespace {

using portuguese::group_digits;
using portuguese::minus_sign;

// Magnitudes from 10^-3 to below 10^15 are written in full, others with a
// power of ten.
constexpr int lowest_fixed_order = -3;
constexpr int highest_fixed_order = 14;

// "1234.50" -> "1 234,5" (trailing fraction zeros dropped).
std::string portuguese_fixed(std::string text) {
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  std::size_t point = text.find('.');
  std::string integer = text.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string result = group_digits(integer);
  if (!fraction.empty()) result += "," + fraction;
  if (negative && result != "0") result = minus_sign + result;
  return result;
}

std::string superscript(int value) {
  static constexpr const char* digits[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                           "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
  std::string text = value < 0 ? "\u207B" : "";
  for (char c : std::to_string(std::abs(value))) text += digits[c - '0'];
  return text;
}

}  // namespace

namespace {

// The digits of a rounded magnitude, trailing zeros dropped, and the decimal
// exponent of the first.
struct Digits {
  std::string text;
  int exponent = 0;
};

Digits rounded_digits(double magnitude, int precision) {
  numeric::RoundedDigits rounded = numeric::rounded_decimal_digits(magnitude, precision);
  Digits digits{std::to_string(rounded.significand), rounded.exponent};
  while (digits.text.size() > 1 && digits.text.back() == '0') digits.text.pop_back();
  return digits;
}

// "-1234.5" from the digits 12345 at exponent 3: the point where the
// exponent puts it, zeros before or after as needed.
std::string fixed_text(bool negative, const Digits& digits) {
  std::string text = negative ? "-" : "";
  int integer_digits = digits.exponent + 1;
  if (integer_digits <= 0) {
    text += "0.";
    text.append(static_cast<std::size_t>(-integer_digits), '0');
    text += digits.text;
  } else if (static_cast<std::size_t>(integer_digits) >= digits.text.size()) {
    text += digits.text;
    text.append(static_cast<std::size_t>(integer_digits) - digits.text.size(), '0');
  } else {
    text.append(digits.text, 0, static_cast<std::size_t>(integer_digits));
    text += '.';
    text.append(digits.text, static_cast<std::size_t>(integer_digits), std::string::npos);
  }
  return text;
}

}  // namespace

std::string label_number(double value, int significant) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "\u221E" : std::string(minus_sign) + "\u221E";
  if (value == 0) return "0";
  significant = std::clamp(significant, 1, 17);
  double magnitude = std::fabs(value);
  // Rounded once, at the wanted significant digits.
  Digits digits = rounded_digits(magnitude, significant);
  bool negative = value < 0;
  if (magnitude >= 1e-3 && magnitude < 1e15) return portuguese_fixed(fixed_text(negative, digits));
  Digits mantissa{digits.text, 0};
  return portuguese_fixed(fixed_text(negative, mantissa)) + " \u00D7 10" +
         superscript(digits.exponent);
}

std::string label_decimal(long long digits, int exponent) {
  if (digits == 0) return "0";
  bool negative = digits < 0;
  unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(digits)
                                          : static_cast<unsigned long long>(digits);
  while (magnitude % 10 == 0) {
    magnitude /= 10;
    ++exponent;
  }
  std::string text = std::to_string(magnitude);
  int order = exponent + static_cast<int>(text.size()) - 1;
  if (order < lowest_fixed_order || order > highest_fixed_order) {
    // As label_number writes such magnitudes: "1,5 × 10⁻⁷".
    std::string mantissa = negative ? "-" : "";
    mantissa.push_back(text[0]);
    if (text.size() > 1) {
      mantissa.push_back('.');
      mantissa.append(text, 1, std::string::npos);
    }
    return portuguese_fixed(mantissa) + " \u00D7 10" + superscript(order);
  }
  if (exponent >= 0) {
    text.append(static_cast<std::size_t>(exponent), '0');
  } else {
    std::size_t places = static_cast<std::size_t>(-exponent);
    if (text.size() <= places) text = std::string(places - text.size() + 1, '0') + text;
    text = text.substr(0, text.size() - places) + '.' + text.substr(text.size() - places);
  }
  if (negative) text.insert(text.begin(), '-');
  return portuguese_fixed(text);
}

std::string length_text(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  double magnitude = std::fabs(value);
  if (magnitude < 5e-4) return "0";
  bool negative = value < 0;
  // Below a thousandth only the thousandth itself is nearer than zero.
  if (magnitude < 1e-3) return negative ? "-0.001" : "0.001";
  // To the thousandth: as many significant digits as the integer digits
  // and three more. Where 17 digits carry into the next power of ten the
  // exponent is one too high, and the value is that power to every place.
  int exponent = numeric::rounded_decimal_digits(magnitude, 17).exponent;
  int precision = std::min(exponent + 4, 17);
  Digits digits = rounded_digits(magnitude, precision);
  return fixed_text(negative, digits);
}

}  // namespace grafico
