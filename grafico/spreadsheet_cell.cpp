/*
 * Writes numbers as decimal-comma text with 17 significant digits. One function formats a double;
 * another takes text that already has such a layout with a point, checks it character by character
 * and swaps the point for a comma without converting the number, or returns 0 when it fits no
 * layout. Both write to the caller's buffer without a terminator and return the length. The
 * longest result, a sign, a digit, a comma, 16 digits and a 5-character exponent, takes 24 bytes.
 */
#include "grafico/spreadsheet_cell.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace grafico {

namespace {

// Seventeen digits are enough to tell any two doubles apart, so the text converts back to the same
// value.
constexpr int significant_digits = 17;

std::size_t copy(std::string_view text, char* out) {
  std::memcpy(out, text.data(), text.size());
  return text.size();
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::size_t cell_from_value(double value, char* out) {
  if (std::isnan(value)) return copy("NaN", out);
  if (std::isinf(value)) return copy(value > 0 ? "Infinity" : "-Infinity", out);
  if (value == 0) return copy(std::signbit(value) ? "-0,0000000000000000" : "0,0000000000000000", out);

  // d.dddddddddddddddde[+-]x: the 17 digits and the decimal exponent x.
  char digits[40];
  // Rounding happens here, before the layout is chosen, so a carry into the next power of ten
  // already shows in the exponent.
  char* end = std::to_chars(digits, digits + sizeof digits, std::fabs(value),
                            std::chars_format::scientific, significant_digits - 1)
                  .ptr;
  int exponent = 0;
  bool exponent_negative = false;
  // Seventeen digits and the point fill indexes 0 to 17, so the 'e' stands at 18.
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
  // 0.25 has exponent -1 and becomes "0," and 17 digits; 12.5 has exponent 1, so 2 digits go
  // before the comma and 15 after it.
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
    // 0.03125 ends in E-002. Three digits are enough, as a double's decimal exponent lies between
    // -324 and 308.
    int magnitude = exponent < 0 ? -exponent : exponent;
    *at++ = static_cast<char>('0' + magnitude / 100);
    *at++ = static_cast<char>('0' + magnitude / 10 % 10);
    *at++ = static_cast<char>('0' + magnitude % 10);
  }
  return static_cast<std::size_t>(at - out);
}

// The layouts have fixed lengths, so the length picks the one to check:
//   18: 17 digits and a point after 1 to 17 of them, no leading zero, or
//       the zero "0.0000000000000000";
//   19: "0." and 17 digits, the first not a zero;
//   23: a digit other than zero, a point, 16 digits, "E", a sign, 3 digits.
std::size_t cell_from_field_text(std::string_view text, char* out) {
  if (text == "NaN" || text == "Infinity" || text == "-Infinity") return copy(text, out);
  std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  std::string_view number = text.substr(sign);
  const char* n = number.data();
  // Reads without a bounds check, so it is called only after the switch has fixed the size.
  auto digits = [n](std::size_t from, std::size_t to) {
    bool all = true;
    for (std::size_t i = from; i < to; ++i) all &= is_digit(n[i]);
    return all;
  };
  std::size_t point = 0;  // in `number`
  switch (number.size()) {
    case 18: {
      std::size_t points = 0;
      bool others = false;
      for (std::size_t i = 0; i < 18; ++i) {
        bool is_point = n[i] == '.';
        points += is_point ? 1 : 0;
        if (is_point) point = i;
        others |= !is_point && !is_digit(n[i]);
      }
      if (others || points != 1 || point == 0) return 0;
      // "0.5000000000000000" is refused because its leading zero leaves 16 significant digits;
      // with one more decimal it has the 19-character layout.
      if (n[0] == '0' && number != "0.0000000000000000") return 0;
      break;
    }
    case 19:
      if (n[0] != '0' || n[1] != '.' || n[2] == '0' || !digits(2, 19)) return 0;
      point = 1;
      break;
    case 23:
      if (n[0] == '0' || !is_digit(n[0]) || n[1] != '.' || !digits(2, 18) || n[18] != 'E' ||
          (n[19] != '+' && n[19] != '-') || !digits(20, 23)) {
        return 0;
      }
      point = 1;
      break;
    default:
      return 0;
  }

  std::size_t length = copy(text, out);
  // The point was copied as the last byte and stays in the buffer, past the returned length.
  if (point + 1 == number.size()) return length - 1;  // 17 integer digits: no comma
  out[sign + point] = ',';
  return length;
}

std::string cell_text(double value) {
  char cell[cell_capacity];
  return std::string(cell, cell_from_value(value, cell));
}

}  // namespace grafico
