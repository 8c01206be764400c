#include "grafico/swmm_text.h"

#include <cmath>
#include <cstring>

#include "numeric/decimal_digits.h"

namespace grafico {

namespace {

char* two_digits(char* at, std::int64_t value) {
  *at++ = static_cast<char>('0' + value / 10);
  *at++ = static_cast<char>('0' + value % 10);
  return at;
}

// The exponents of the leading digit written as plain decimals.
constexpr int plain_from = -10;
constexpr int plain_to = 14;

}  // namespace

bool whole_seconds(double minutes, std::int64_t& seconds) {
  double exact = minutes * 60;
  // Beyond about 290 000 years no storm has an interval, and no int64.
  if (!std::isfinite(exact) || exact < 0.5 || exact > 9e15) return false;
  // The bounds above make this at least 1 and keep it below 2^53, where a double still holds every
  // whole number, so the cast is exact.
  double nearest = std::round(exact);
  // A table's times carry a few units in the last place of noise; an
  // interval typed to the second carries none beyond that.
  if (std::fabs(exact - nearest) > 1e-12 * nearest) return false;
  seconds = static_cast<std::int64_t>(nearest);
  return true;
}

void append_elapsed_time(std::string& text, std::int64_t seconds, bool with_seconds) {
  // The hours' digits from the last, then ":MM" and ":SS".
  char time[32];
  char* hours = time + 20;
  char* at = hours;
  std::int64_t left = seconds / 3600;
  do {
    *--hours = static_cast<char>('0' + left % 10);
    left /= 10;
  } while (left != 0);
  *at++ = ':';
  at = two_digits(at, seconds / 60 % 60);
  if (with_seconds) {
    *at++ = ':';
    at = two_digits(at, seconds % 60);
  }
  text.append(hours, at);
}

std::string elapsed_time_text(std::int64_t seconds, bool with_seconds) {
  std::string text;
  append_elapsed_time(text, seconds, with_seconds);
  return text;
}

void append_swmm_value(std::string& text, double value) {
  if (std::isnan(value)) {
    text += "NaN";
    return;
  }
  if (std::isinf(value)) {
    text += value > 0 ? "Infinity" : "-Infinity";
    return;
  }
  // At most a sign, 17 digits, a point or 16 zeros before them, "e-324".
  char line[48];
  char* at = line;
  if (std::signbit(value)) *at++ = '-';
  if (value == 0) {
    *at++ = '0';
    text.append(line, at);
    return;
  }
  numeric::RoundedDigits shortest = numeric::shortest_decimal_digits(std::fabs(value));
  char digits[17];
  numeric::write_significand(shortest, digits);
  int count = shortest.count;
  int exponent = shortest.exponent;
  auto put = [&at](const char* from, int length) {
    std::memcpy(at, from, static_cast<std::size_t>(length));
    at += length;
  };
  if (exponent < plain_from || exponent > plain_to) {
    *at++ = digits[0];
    if (count > 1) {
      *at++ = '.';
      put(digits + 1, count - 1);
    }
    int magnitude = exponent < 0 ? -exponent : exponent;
    *at++ = 'e';
    *at++ = exponent < 0 ? '-' : '+';
    if (magnitude >= 100) *at++ = static_cast<char>('0' + magnitude / 100);
    *at++ = static_cast<char>('0' + magnitude / 10 % 10);
    *at++ = static_cast<char>('0' + magnitude % 10);
  } else if (exponent < 0) {
    *at++ = '0';
    *at++ = '.';
    for (int i = -1; i > exponent; --i) *at++ = '0';
    put(digits, count);
  } else if (int integer = exponent + 1; count <= integer) {
    put(digits, count);
    for (int i = count; i < integer; ++i) *at++ = '0';
  } else {
    put(digits, integer);
    *at++ = '.';
    put(digits + integer, count - integer);
  }
  text.append(line, at);
}

std::string swmm_value_text(double value) {
  std::string text;
  append_swmm_value(text, value);
  return text;
}

}  // namespace grafico
