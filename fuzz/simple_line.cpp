/*
 * Each public function trims the line, tries it as "digits*value", and only when that gives no
 * expectation takes the whole body as a plain value. Both paths end in the same two value
 * functions, so a repeated item and a bare one are judged alike. A default Expectation, with known
 * false, means the form is not covered; it passes up unchanged and is not a predicted failure.
 */
#include "simple_line.h"

#include <bit>
#include <cfenv>
#include <cstdlib>

namespace fuzz {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
std::uint64_t digit_value(char c) { return static_cast<std::uint64_t>(c - '0'); }
bool is_sign(char c) { return c == '+' || c == '-'; }
bool is_exponent_letter(char c) {
  return c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q';
}

// Carriage return counts as a blank, so a line ended by CR LF leaves none behind once its line
// feed is cut.
std::string_view trimmed(std::string_view line) {
  while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
  return line;
}

// Gives 0 when `at` is the end of the text, so a caller may ask just past a final point.
std::size_t digit_run(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && is_digit(text[end])) ++end;
  return end - at;
}

Expectation failure(std::string message) { return {true, true, std::move(message), 0}; }

// A value with no repeat count in front.
Expectation expect_integer_value(std::string_view body);
Expectation expect_real_value(std::string_view body);

// "digits*value": a count of zero or above 200000000 fails at the asterisk;
// otherwise the first item takes the value after it.
Expectation expect_repeat(std::string_view body, Expectation (*value)(std::string_view)) {
  const std::size_t digits = digit_run(body, 0);
  if (digits == 0 || digits >= body.size() || body[digits] != '*') return {};
  std::uint64_t count = 0;
  // Stopping at the first count above the limit keeps it under 2000000010, however many digits
  // follow.
  for (std::size_t i = 0; i < digits && count <= 200000000; ++i)
    count = count * 10 + digit_value(body[i]);
  if (count == 0) return failure("Zero repeat count in item 1 of list input");
  if (count > 200000000) return failure("Repeat count overflow in item 1 of list input");
  const std::string_view rest = body.substr(digits + 1);
  // Checked after the count, so "0*" still fails while "3*" gives no expectation.
  if (rest.empty() || is_blank(rest.front())) return {};
  return value(rest);
}

}  // namespace

Expectation expect_integer_line(std::string_view line) {
  const std::string_view body = trimmed(line);
  if (Expectation repeat = expect_repeat(body, expect_integer_value); repeat.known) return repeat;
  return expect_integer_value(body);
}

Expectation expect_real_line(std::string_view line) {
  const std::string_view body = trimmed(line);
  if (Expectation repeat = expect_repeat(body, expect_real_value); repeat.known) return repeat;
  return expect_real_value(body);
}

namespace {

Expectation expect_integer_value(std::string_view body) {
  std::size_t at = 0;
  const bool negative = !body.empty() && body[0] == '-';
  if (!body.empty() && is_sign(body[0])) ++at;
  const std::size_t digits = digit_run(body, at);
  if (digits == 0 || at + digits != body.size()) return {};
  // The negative side reaches one further: "-2147483648" is a value, "2147483648" an overflow.
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t magnitude = 0;
  for (std::size_t i = at; i < body.size() && magnitude <= limit; ++i)
    magnitude = magnitude * 10 + digit_value(body[i]);
  if (magnitude > limit) return failure("Integer overflow while reading item 1");
  const auto value = static_cast<std::int64_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                                        : static_cast<std::int64_t>(magnitude));
  // Through int32 first, so the upper half of the bits stays zero: -1 becomes 4294967295.
  return {true, false, {}, static_cast<std::uint32_t>(static_cast<std::int32_t>(value))};
}

// Rebuilds the number in the form strtod takes: "1.5d3" and "1.5+3" both become "1.5e+3", read as
// 1500.
Expectation expect_real_value(std::string_view body) {
  std::string canonical;
  std::size_t at = 0;
  if (!body.empty() && is_sign(body[0])) canonical += body[at++];
  const std::size_t whole = digit_run(body, at);
  canonical.append(body.substr(at, whole));
  at += whole;
  std::size_t fraction = 0;
  if (at < body.size() && body[at] == '.') {
    fraction = digit_run(body, at + 1);
    canonical.append(body.substr(at, fraction + 1));
    at += fraction + 1;
  }
  if (at < body.size()) {
    // The exponent: a letter and an optional sign, or a sign alone.
    const bool letter = is_exponent_letter(body[at]);
    if (letter) ++at;
    std::string exponent_sign = "+";
    if (at < body.size() && is_sign(body[at])) exponent_sign = body[at++];
    else if (!letter) return {};
    const std::size_t exponent = digit_run(body, at);
    // An incomplete exponent leaves before the mantissa is judged: ".e" gives no expectation,
    // ".e5" a failure.
    if (exponent == 0 || at + exponent != body.size()) return {};
    canonical.append("e").append(exponent_sign).append(body.substr(at, exponent));
  }
  if (whole + fraction == 0) {
    // Without digits only a point makes it a failure: "." fails, while "+", "e5" and an empty body
    // stay unknown.
    if (canonical.find('.') == std::string::npos) return {};
    return failure("Error during floating point read");
  }
  // strtod may follow the current rounding mode, so nearest is set for the call and the caller's
  // mode put back.
  const int rounding = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double value = std::strtod(canonical.c_str(), nullptr);
  std::fesetround(rounding);
  return {true, false, {}, std::bit_cast<std::uint64_t>(value)};
}

}  // namespace

}  // namespace fuzz
