#include "grafico/spreadsheet_cell.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "textio/decimal_digits.h"

namespace grafico {

namespace {

std::size_t copy(const char* text, char* out) {
  std::size_t length = std::strlen(text);
  std::memcpy(out, text, length);
  return length;
}

}  // namespace

std::size_t cell_from_value(double value, char* out, char decimal_mark) {
  if (std::isnan(value)) return copy("NaN", out);
  if (std::isinf(value)) return copy(value > 0 ? "Infinity" : "-Infinity", out);
  char* at = out;
  if (std::signbit(value)) *at++ = '-';
  if (value == 0) {
    *at++ = '0';
    return static_cast<std::size_t>(at - out);
  }

  textio::RoundedDigits shortest = textio::shortest_decimal_digits(std::fabs(value));
  const int count = shortest.count;
  const int exponent = shortest.exponent;
  // The 17 digits with zeros after them; every piece below is stored whole,
  // past its end too, within the cell's room: at most 29 bytes are written.
  char digits[32];
  textio::write_significand(shortest, digits);
  std::memcpy(digits + 17, "000000000000000", 15);
  if (exponent >= plain_from_exponent && exponent <= plain_to_exponent) {
    if (exponent < 0) {
      // 0, the zeros after the comma, the digits.
      *at++ = '0';
      *at++ = decimal_mark;
      std::memcpy(at, "0000000000000000", 16);
      at += -1 - exponent;
      std::memcpy(at, digits, 17);
      return static_cast<std::size_t>(at + count - out);
    }
    // The integer digits (1 to 15), the digits' zeros after them where they
    // end first, then the comma and the rest: at most 16 digits, at most 8
    // after 9 integer ones.
    const int integer = exponent + 1;
    std::memcpy(at, digits, 16);
    if (count <= integer) return static_cast<std::size_t>(at + integer - out);
    at[integer] = decimal_mark;
    if (integer <= 8) {
      std::memcpy(at + integer + 1, digits + integer, 16);
    } else {
      std::memcpy(at + integer + 1, digits + integer, 8);
    }
    return static_cast<std::size_t>(at + count + 1 - out);
  }

  *at++ = digits[0];
  if (count > 1) {
    *at++ = decimal_mark;
    std::memcpy(at, digits + 1, 16);
    at += count - 1;
  }
  *at++ = 'E';
  *at++ = exponent < 0 ? '-' : '+';
  int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude >= 100) *at++ = static_cast<char>('0' + magnitude / 100);
  *at++ = static_cast<char>('0' + magnitude / 10 % 10);
  *at++ = static_cast<char>('0' + magnitude % 10);
  return static_cast<std::size_t>(at - out);
}

std::string cell_text(double value, char decimal_mark) {
  char cell[cell_capacity];
  return std::string(cell, cell_from_value(value, cell, decimal_mark));
}

}  // namespace grafico
