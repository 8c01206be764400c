#include "grafico/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/doubles.h"

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
// Macros, so that they join the neighbouring string literals at compile time: a narrow no-break
// space between groups of three digits, and the true minus sign.
#define G "\u202F"
#define MINUS "\u2212"

struct LabelCase {
  double value;
  const char* text;
};

// The expected texts keep four significant digits: 12345.6 becomes 12350, grouped because it has
// five digits, while 1235 stays ungrouped. Below 0.001 the text turns to a power of ten.
const LabelCase label_cases[] = {
    {120.00000000000001, "120"},
    {43.800001144409208, "43,8"},
    {7.2000002115964881, "7,2"},
    {0.5, "0,5"},
    {0, "0"},
    {-0.0, "0"},
    {-2.5, MINUS "2,5"},
    {1234.56, "1235"},
    {12345.6, "12" G "350"},
    {10000000, "10" G "000" G "000"},
    {0.00123456, "0,001235"},
    {1e-5, "1 \u00D7 10\u207B\u2075"},
    {-2.5e20, MINUS "2,5 \u00D7 10\u00B2\u2070"},
    {nan, "NaN"},
    {inf, "\u221E"},
    {-inf, MINUS "\u221E"},
};

TEST(NumberText, LabelsInPortugueseStyle) {
  for (const LabelCase& c : label_cases) {
    SCOPED_TRACE(support::describe(c.value));
    EXPECT_EQ(grafico::label_number(c.value), c.text);
  }
}

// The value is `digits` times ten to the `exponent`, so {25, -1} is 2.5 and {-2, 4} is -20000,
// with no binary rounding in between.
struct DecimalCase {
  long long digits;
  int exponent;
  const char* text;
};

const DecimalCase decimal_cases[] = {
    {25, -1, "2,5"},
    {5, -3, "0,005"},
    {-2, 4, MINUS "20" G "000"},
    {0, 3, "0"},
    {0, -2, "0"},
    {120, 0, "120"},
    {1000, 0, "1000"},
    {10000, 0, "10" G "000"},
    {15, -1, "1,5"},
    {10, -1, "1"},
    {-4, 0, MINUS "4"},
    // magnitudes that the fixed form would write in hundreds of digits
    {1, 308, "1 \u00D7 10\u00B3\u2070\u2078"},
    {-16, 307, MINUS "1,6 \u00D7 10\u00B3\u2070\u2078"},
    {25, -301, "2,5 \u00D7 10\u207B\u00B3\u2070\u2070"},
    {1, 15, "1 \u00D7 10\u00B9\u2075"},
    {999999999999999, 0, "999" G "999" G "999" G "999" G "999"},
    {1, -4, "1 \u00D7 10\u207B\u2074"},
};

TEST(NumberText, TickLabelsAreExactDecimals) {
  for (const DecimalCase& c : decimal_cases) {
    SCOPED_TRACE(std::to_string(c.digits) + "e" + std::to_string(c.exponent));
    EXPECT_EQ(grafico::label_decimal(c.digits, c.exponent), c.text);
  }
}

// Trailing zeros of a fraction dropped, and its point with them.
std::string without_trailing_zeros(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// A label read back into the C locale's form: the minus sign as '-', no
// group separators, the decimal comma as a point, "× 10" and a superscript
// power as "e" and the exponent. Only undoing the Portuguese signs, so that
// the digits and their rounding are checked against the standard
// conversions below; where the groups fall, the tables above tell.
std::string read_back(const std::string& label) {
  static const char* const superscripts[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                             "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
  const std::string minus = MINUS, group = G, times = " \u00D7 10", superscript_minus = "\u207B";
  std::string text;
  std::size_t at = 0;
  auto next_is = [&](const std::string& part) { return label.compare(at, part.size(), part) == 0; };
  while (at < label.size()) {
    if (next_is(minus) || next_is(superscript_minus)) {
      text += '-';
      at += next_is(minus) ? minus.size() : superscript_minus.size();
    } else if (next_is(group)) {
      at += group.size();
    } else if (next_is(times)) {
      text += 'e';
      at += times.size();
    } else if (label[at] == ',') {
      text += '.';
      ++at;
    } else {
      bool power = false;
      for (int digit = 0; digit < 10 && !power; ++digit) {
        if (next_is(superscripts[digit])) {
          text += static_cast<char>('0' + digit);
          at += std::strlen(superscripts[digit]);
          power = true;
        }
      }
      if (!power) text += label[at++];
    }
  }
  return text;
}

// The standard library's text of a label: fixed from a thousandth to 10^15,
// else scientific, at `significant` digits, trailing zeros dropped; the
// exponent as a plain integer, and a negative zero as zero.
std::string label_reference(double value, int significant) {
  char buffer[400];
  auto scientific = std::to_chars(buffer, buffer + sizeof buffer, value,
                                  std::chars_format::scientific, significant - 1);
  std::string text(buffer, scientific.ptr);
  std::size_t e = text.find('e');
  int exponent = std::atoi(text.c_str() + e + 1);
  double magnitude = std::fabs(value);
  std::string reference;
  if (magnitude >= 1e-3 && magnitude < 1e15) {
    int decimals = std::max(significant - 1 - exponent, 0);
    double rounded = 0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    auto fixed =
        std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
    reference = without_trailing_zeros(std::string(buffer, fixed.ptr));
  } else {
    reference = without_trailing_zeros(text.substr(0, e)) + "e" + std::to_string(exponent);
  }
  return reference == "-0" ? "0" : reference;
}

std::string length_reference(double value) {
  // Without this early return, -0.0001 would be printed as "-0.000" and trimmed to "-0".
  if (std::fabs(value) < 5e-4) return "0";
  char buffer[400];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3).ptr;
  while (end[-1] == '0') --end;
  // The point stops the loop above, so "10.000" is cut to "10" and not to "1".
  if (end[-1] == '.') --end;
  return std::string(buffer, end);
}

// Doubles of every magnitude the figure meets and beyond, their halves and
// neighbours, and decimal ties at the places where the texts round.
std::vector<double> sample_values() {
  std::vector<double> values = {5e-4,
                                0.0005000000000000001,
                                4.9999999999999996e-4,
                                1e-3,
                                0.0625,
                                0.0125,
                                0.1875,
                                2.5,
                                1.0005,
                                999.9995,
                                999.99949999999,
                                123.4565,
                                9.9995,
                                99999.5,
                                1e15,
                                9.99999999999999e14,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::min(),
                                43.800001144409208,
                                120.00000000000001,
                                0.16666666666666666};
  // The fixed seed repeats the same sample in each run of the same build, so a mismatch can be
  // reproduced.
  std::mt19937_64 random(20261222);
  std::uniform_int_distribution<std::uint64_t> bits;
  std::uniform_real_distribution<double> exponent(-8, 17);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 20000; ++i) {
    // Random bits taken as a double reach the whole exponent range, subnormals included; NaN and
    // the infinities are left out below.
    std::uint64_t b = bits(random);
    double any;
    std::memcpy(&any, &b, sizeof any);
    if (std::isfinite(any)) values.push_back(any);
    // Magnitudes from 1e-8 to 1e17 fall on both sides of the two changes of notation, at 1e-3 and
    // at 1e15.
    values.push_back(std::pow(10.0, exponent(random)) * (unit(random) < 0.5 ? -1 : 1));
    // Three or four decimals exactly, and a thousandth and a half.
    values.push_back(std::round(unit(random) * 1e7) / 1e4);
    // For example 123456.5 / 1e3 = 123.4565, as near to a tie in the third decimal as a double
    // comes.
    values.push_back((std::round(unit(random) * 1e6) + 0.5) / 1e3);
  }
  return values;
}

TEST(NumberText, TheHouseConverterWritesWhatTheStandardConversionsWrite) {
  for (double value : sample_values()) {
    SCOPED_TRACE(support::describe(value));
    for (int significant : {4, 6}) {
      ASSERT_EQ(read_back(grafico::label_number(value, significant)),
                label_reference(value, significant));
      ASSERT_EQ(read_back(grafico::label_number(-value, significant)),
                label_reference(-value, significant));
    }
    // Lengths to the micrometre while 17 digits hold them (the figure's
    // coordinates stay within a thousand plot widths); beyond, 17
    // significant digits, which read back.
    if (std::fabs(value) < 1e14) {
      ASSERT_EQ(grafico::length_text(value), length_reference(value));
      ASSERT_EQ(grafico::length_text(-value), length_reference(-value));
    } else {
      std::string text = grafico::length_text(value);
      ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    }
  }
}

TEST(NumberText, LengthsOfValuesThatAreNotFiniteShowTheFault) {
  EXPECT_EQ(grafico::length_text(nan), "nan");
  EXPECT_EQ(grafico::length_text(inf), "inf");
  EXPECT_EQ(grafico::length_text(-inf), "-inf");
}

}  // namespace
