/*
 * Builds JSON answers by appending each value to a string the caller owns, then parks the finished
 * text in one static buffer shared by all callers.
 */
#include "json_text.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "numeric/decimal_digits.h"
#include "textio/real_field.h"

namespace web {

void append_number(std::string& out, double value) {
  if (std::isnan(value)) return void(out += "\"NaN\"");
  if (std::isinf(value)) return void(out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"");
  // Negative zero also equals 0, so only the sign bit tells it apart.
  if (value == 0) return void(out += std::signbit(value) ? "-0" : "0");
  if (value < 0) out += '-';
  const numeric::RoundedDigits digits = numeric::shortest_decimal_digits(std::fabs(value));
  out += std::to_string(digits.significand);
  out += 'e';
  // The exponent belongs to the first digit, so it is shifted to the last: 43.18 has significand
  // 4318, count 4 and exponent 1, giving 4318e-2.
  out += std::to_string(digits.exponent - digits.count + 1);
}

void append_real_field(std::string& out, double value) {
  char field[textio::real_field_width];
  textio::write_real(value, field);
  std::size_t start = 0;
  std::size_t end = sizeof field;
  while (start < end && field[start] == ' ') ++start;
  while (end > start && field[end - 1] == ' ') --end;
  // Digits, signs, a point and an E: nothing a JSON string must escape.
  out += '"';
  // An all-blank field leaves start equal to end and yields an empty string.
  out.append(field + start, end - start);
  out += '"';
}

void append_string(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[7];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

const char* hand_over(std::string text) {
  static std::string answer;
  // The static outlives this call, unlike the parameter; the next call invalidates the earlier
  // pointer.
  answer = std::move(text);
  return answer.c_str();
}

}  // namespace web
