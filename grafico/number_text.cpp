/*
 * Turns numbers into text for labels, ticks and page lengths. The two label functions first build
 * plain ASCII with '-' and '.', one from a rounded binary value and the other from exact decimal
 * digits, and pass it to one helper that sets the Portuguese signs and grouping. Lengths skip that
 * helper and keep the ASCII point and minus.
 */
#include "grafico/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace grafico {

namespace {

constexpr const char* minus_sign = "\u2212";
constexpr const char* group_separator = "\u202F";  // narrow no-break space

// Magnitudes from 10^-3 to below 10^15 are written in full, others with a
// power of ten.
constexpr int lowest_fixed_order = -3;
constexpr int highest_fixed_order = 14;

// Puts group separators into a run of integer digits of five or more.
std::string group_digits(const std::string& digits) {
  if (digits.size() < 5) return digits;
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Counted from the right: "1234567" is split before indexes 1 and 4, where 6 and 3 digits
    // remain.
    if (i != 0 && (digits.size() - i) % 3 == 0) grouped += group_separator;
    grouped += digits[i];
  }
  return grouped;
}

// "1234.50" -> "1 234,5" (trailing fraction zeros dropped).
std::string portuguese_fixed(std::string text) {
  // The sign comes off first, or it would count as a digit in the grouping.
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  std::size_t point = text.find('.');
  std::string integer = text.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string result = group_digits(integer);
  if (!fraction.empty()) result += "," + fraction;
  // A negative value whose digits all went, such as "-0.00", reads "0" without a sign.
  if (negative && result != "0") result = minus_sign + result;
  return result;
}

std::string superscript(int value) {
  // Strings, not characters: each superscript takes several bytes in UTF-8, and their code points
  // are not in one run.
  static constexpr const char* digits[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                           "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
  std::string text = value < 0 ? "\u207B" : "";
  for (char c : std::to_string(std::abs(value))) text += digits[c - '0'];
  return text;
}

}  // namespace

std::string label_number(double value, int significant) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "\u221E" : std::string(minus_sign) + "\u221E";
  if (value == 0) return "0";
  char buffer[400];
  double magnitude = std::fabs(value);
  if (magnitude >= 1e-3 && magnitude < 1e15) {
    // Round first at the wanted significant digits, then print that value in
    // fixed form with just enough fraction digits.
    auto scientific = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::scientific, significant - 1);
    std::string text(buffer, scientific.ptr);
    int exponent = std::atoi(text.c_str() + text.find('e') + 1);
    // The exponent is read after rounding, so a carry is counted: 999.96 at four digits gives
    // "1.000e+03", exponent 3, no decimals, "1000". 0.0123456 gives exponent -2, five decimals,
    // "0,01235".
    int decimals = significant - 1 - exponent;
    if (decimals < 0) decimals = 0;
    double rounded = 0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    auto fixed = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed,
                               decimals);
    return portuguese_fixed(std::string(buffer, fixed.ptr));
  }
  // The mantissa's trailing zeros are dropped as in the fixed form, so 1.500e-07 becomes "1,5"
  // before the power of ten.
  auto scientific = std::to_chars(buffer, buffer + sizeof buffer, value,
                                  std::chars_format::scientific, significant - 1);
  std::string text(buffer, scientific.ptr);
  std::size_t e = text.find('e');
  int exponent = std::atoi(text.c_str() + e + 1);
  return portuguese_fixed(text.substr(0, e)) + " \u00D7 10" + superscript(exponent);
}

std::string label_decimal(long long digits, int exponent) {
  // Zero must leave here: the loop below strips zeros while the remainder is 0 and would never
  // end.
  if (digits == 0) return "0";
  bool negative = digits < 0;
  // Negated as unsigned, since the lowest long long has no positive counterpart.
  unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(digits) : static_cast<unsigned long long>(digits);
  while (magnitude % 10 == 0) {
    magnitude /= 10;
    ++exponent;
  }
  std::string text = std::to_string(magnitude);
  // The power of ten of the first digit: 25 with exponent -1 has order 0.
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
    // Zeros in front leave one digit before the point: 5 with exponent -3 becomes "0005", then
    // "0.005".
    if (text.size() <= places) text = std::string(places - text.size() + 1, '0') + text;
    text = text.substr(0, text.size() - places) + '.' + text.substr(text.size() - places);
  }
  if (negative) text.insert(text.begin(), '-');
  return portuguese_fixed(text);
}

std::string length_text(double value) {
  // Also keeps tiny negative values from printing as "-0"; NaN fails the comparison and goes on.
  if (std::fabs(value) < 5e-4) return "0";
  // Room for the largest double in fixed form: 309 integer digits, sign, point and three decimals.
  char buffer[400];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3).ptr;
  if (std::isfinite(value)) {
    while (end[-1] == '0') --end;
    // With three decimals there is always a point to stop the zero stripping, so 100 goes from
    // "100.000" to "100." and then "100", its integer zeros kept.
    if (end[-1] == '.') --end;
  }
  return std::string(buffer, end);
}

}  // namespace grafico
