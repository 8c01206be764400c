#include "grafico/swmm_text.h"

#include <cmath>

#include "numeric/decimal_digits.h"

namespace grafico {

namespace {

void append_two_digits(std::string& text, std::int64_t value) {
  text.push_back(static_cast<char>('0' + value / 10));
  text.push_back(static_cast<char>('0' + value % 10));
}

// The exponents of the leading digit written as plain decimals.
constexpr int plain_from = -10;
constexpr int plain_to = 14;

}  // namespace

bool whole_seconds(double minutes, std::int64_t& seconds) {
  double exact = minutes * 60;
  // Beyond about 290 000 years no storm has an interval, and no int64.
  if (!std::isfinite(exact) || exact < 0.5 || exact > 9e15) return false;
  double nearest = std::round(exact);
  // A table's times carry a few units in the last place of noise; an
  // interval typed to the second carries none beyond that.
  if (std::fabs(exact - nearest) > 1e-12 * nearest) return false;
  seconds = static_cast<std::int64_t>(nearest);
  return true;
}

void append_elapsed_time(std::string& text, std::int64_t seconds, bool with_seconds) {
  text += std::to_string(seconds / 3600);
  text.push_back(':');
  append_two_digits(text, seconds / 60 % 60);
  if (with_seconds) {
    text.push_back(':');
    append_two_digits(text, seconds % 60);
  }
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
  if (std::signbit(value)) text.push_back('-');
  if (value == 0) {
    text.push_back('0');
    return;
  }
  numeric::RoundedDigits shortest = numeric::shortest_decimal_digits(std::fabs(value));
  char digits[17];
  int count = shortest.count;
  std::uint64_t significand = shortest.significand;
  for (int i = count - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + significand % 10);
    significand /= 10;
  }
  auto length = static_cast<std::size_t>(count);
  int exponent = shortest.exponent;
  if (exponent < plain_from || exponent > plain_to) {
    text.push_back(digits[0]);
    if (count > 1) {
      text.push_back('.');
      text.append(digits + 1, length - 1);
    }
    int magnitude = exponent < 0 ? -exponent : exponent;
    text.push_back('e');
    text.push_back(exponent < 0 ? '-' : '+');
    if (magnitude < 10) text.push_back('0');
    text += std::to_string(magnitude);
  } else if (exponent < 0) {
    text += "0.";
    text.append(static_cast<std::size_t>(-exponent - 1), '0');
    text.append(digits, length);
  } else if (auto integer = static_cast<std::size_t>(exponent + 1); length <= integer) {
    text.append(digits, length);
    text.append(integer - length, '0');
  } else {
    text.append(digits, integer);
    text.push_back('.');
    text.append(digits + integer, length - integer);
  }
}

std::string swmm_value_text(double value) {
  std::string text;
  append_swmm_value(text, value);
  return text;
}

}  // namespace grafico
