#include "grafico/spreadsheet_cell.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace grafico {

namespace {

constexpr int significant_digits = 17;

std::size_t copy(std::string_view text, char* out) {
  std::memcpy(out, text.data(), text.size());
  return text.size();
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t count_digits(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && is_digit(text[n])) ++n;
  return n;
}

}  // namespace

std::size_t cell_from_value(double value, char* out) {
  if (std::isnan(value)) return copy("NaN", out);
  if (std::isinf(value)) return copy(value > 0 ? "Infinity" : "-Infinity", out);
  if (value == 0) return copy(std::signbit(value) ? "-0,0000000000000000" : "0,0000000000000000", out);

  // d.dddddddddddddddde[+-]x: the 17 digits and the decimal exponent x.
  char digits[40];
  char* end = std::to_chars(digits, digits + sizeof digits, std::fabs(value),
                            std::chars_format::scientific, significant_digits - 1)
                  .ptr;
  int exponent = 0;
  bool exponent_negative = false;
  const char* e = digits + significant_digits + 1;
  for (const char* c = e + 1; c != end; ++c) {
    if (*c == '-') {
      exponent_negative = true;
    } else if (is_digit(*c)) {
      exponent = exponent * 10 + (*c - '0');
    }
  }
  if (exponent_negative) exponent = -exponent;

  char* at = out;
  if (std::signbit(value)) *at++ = '-';
  char mantissa[significant_digits];
  mantissa[0] = digits[0];
  std::memcpy(mantissa + 1, digits + 2, significant_digits - 1);
  if (exponent >= -1 && exponent <= 16) {
    // Fixed form: the integer digits, a comma, the rest.
    if (exponent == -1) {
      *at++ = '0';
      *at++ = ',';
      std::memcpy(at, mantissa, significant_digits);
      at += significant_digits;
    } else {
      std::size_t integer = static_cast<std::size_t>(exponent) + 1;
      std::memcpy(at, mantissa, integer);
      at += integer;
      if (integer < significant_digits) {
        *at++ = ',';
        std::memcpy(at, mantissa + integer, significant_digits - integer);
        at += significant_digits - integer;
      }
    }
  } else {
    *at++ = mantissa[0];
    *at++ = ',';
    std::memcpy(at, mantissa + 1, significant_digits - 1);
    at += significant_digits - 1;
    *at++ = 'E';
    *at++ = exponent < 0 ? '-' : '+';
    int magnitude = exponent < 0 ? -exponent : exponent;
    *at++ = static_cast<char>('0' + magnitude / 100);
    *at++ = static_cast<char>('0' + magnitude / 10 % 10);
    *at++ = static_cast<char>('0' + magnitude % 10);
  }
  return static_cast<std::size_t>(at - out);
}

std::size_t cell_from_field_text(std::string_view text, char* out) {
  if (text == "NaN" || text == "Infinity" || text == "-Infinity") return copy(text, out);
  std::string_view number = text;
  if (!number.empty() && number[0] == '-') number.remove_prefix(1);
  std::size_t integer = count_digits(number);
  if (integer == 0 || integer >= number.size() || number[integer] != '.') return 0;
  std::string_view rest = number.substr(integer + 1);
  std::size_t fraction = count_digits(rest);

  bool fixed = false;
  if (fraction == rest.size()) {
    if (number == "0.0000000000000000") {
      fixed = true;
    } else if (integer == 1 && number[0] == '0') {
      fixed = fraction == significant_digits && rest[0] != '0';
    } else {
      fixed = number[0] != '0' && integer + fraction == significant_digits;
    }
  }
  bool exponent_form = integer == 1 && number[0] != '0' && fraction == significant_digits - 1 &&
                       rest.size() == fraction + 5 && rest[fraction] == 'E' &&
                       (rest[fraction + 1] == '+' || rest[fraction + 1] == '-') &&
                       count_digits(rest.substr(fraction + 2)) == 3;
  if (!fixed && !exponent_form) return 0;

  std::size_t length = copy(text, out);
  std::size_t point = text.size() - number.size() + integer;
  if (point + 1 == length) return length - 1;  // 17 integer digits: no comma
  out[point] = ',';
  return length;
}

std::string cell_text(double value) {
  char cell[cell_capacity];
  return std::string(cell, cell_from_value(value, cell));
}

}  // namespace grafico
