#include "grafico/spreadsheet_cell.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "numeric/decimal_digits.h"

namespace grafico {

namespace {

std::size_t copy(const char* text, char* out) {
  std::size_t length = std::strlen(text);
  std::memcpy(out, text, length);
  return length;
}

// The `count` digits of `significand`, the first at `out`.
void put_digits(std::uint64_t significand, int count, char* out) {
  for (int i = count - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + significand % 10);
    significand /= 10;
  }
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

  numeric::RoundedDigits shortest = numeric::shortest_decimal_digits(std::fabs(value));
  char digits[17] = {};  // set in full: count is 1 to 17
  int count = shortest.count;
  int exponent = shortest.exponent;
  put_digits(shortest.significand, count, digits);

  if (exponent >= plain_from_exponent && exponent <= plain_to_exponent) {
    if (exponent < 0) {
      // 0, the zeros after the comma, the digits.
      *at++ = '0';
      *at++ = decimal_mark;
      for (int i = -1; i > exponent; --i) *at++ = '0';
      std::memcpy(at, digits, static_cast<std::size_t>(count));
      at += count;
    } else {
      // The integer digits, zeros where the digits end first, then the rest.
      int integer = exponent + 1;
      int whole = integer < count ? integer : count;
      std::memcpy(at, digits, static_cast<std::size_t>(whole));
      at += whole;
      for (int i = whole; i < integer; ++i) *at++ = '0';
      if (count > integer) {
        *at++ = decimal_mark;
        std::memcpy(at, digits + integer, static_cast<std::size_t>(count - integer));
        at += count - integer;
      }
    }
    return static_cast<std::size_t>(at - out);
  }

  *at++ = digits[0];
  if (count > 1) {
    *at++ = decimal_mark;
    std::memcpy(at, digits + 1, static_cast<std::size_t>(count - 1));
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
