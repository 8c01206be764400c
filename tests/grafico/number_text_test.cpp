#include "grafico/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "grafico/bits.h"

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
#define G "\u202F"
#define MINUS "\u2212"

struct LabelCase {
  double value;
  const char* text;
};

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
    SCOPED_TRACE(grafico_test::hex_of(c.value));
    EXPECT_EQ(grafico::label_number(c.value), c.text);
  }
}

struct DecimalCase {
  long long digits;
  int exponent;
  const char* text;
};

const DecimalCase decimal_cases[] = {
    {25, -1, "2,5"},   {5, -3, "0,005"},      {-2, 4, MINUS "20" G "000"},
    {0, 3, "0"},       {0, -2, "0"},          {120, 0, "120"},
    {1000, 0, "1000"}, {10000, 0, "10" G "000"}, {15, -1, "1,5"},
    {10, -1, "1"},     {-4, 0, MINUS "4"},
};

TEST(NumberText, TickLabelsAreExactDecimals) {
  for (const DecimalCase& c : decimal_cases) {
    SCOPED_TRACE(std::to_string(c.digits) + "e" + std::to_string(c.exponent));
    EXPECT_EQ(grafico::label_decimal(c.digits, c.exponent), c.text);
  }
}

const LabelCase cell_cases[] = {
    {0, "0"},
    {-0.0, "-0"},
    {0.5, "0,5"},
    {60, "60"},
    {0.1, "0,10000000000000001"},
    {43.800001144409208, "43,800001144409208"},
    {6.0000001763304070e-2, "0,06000000176330407"},
    {1e16, "10000000000000000"},
    {1e17, "1E+17"},
    {1e-5, "1.0000000000000001E-05"},
    {std::numeric_limits<double>::denorm_min(), "4,9406564584124654E-324"},
    {nan, "NaN"},
    {inf, "Infinity"},
    {-inf, "-Infinity"},
};

TEST(NumberText, CellsKeepEveryDigit) {
  for (const LabelCase& c : cell_cases) {
    SCOPED_TRACE(grafico_test::hex_of(c.value));
    std::string expected = c.text;
    for (char& ch : expected) {
      if (ch == '.') ch = ',';
    }
    EXPECT_EQ(grafico::cell_number(c.value), expected);
  }
}

// Read back with the point restored, every cell is the very value.
TEST(NumberText, CellsReadBackToTheSameBits) {
  const double values[] = {1.0 / 3, 2.0 / 3, 0.1, 0.2, 0.3, 1e-300, 123456789.123456789,
                           9.9999999999999982, 99999999999999984.0, 38.99999618530272,
                           std::numeric_limits<double>::max(), -0.0,
                           std::numeric_limits<double>::min()};
  for (double value : values) {
    SCOPED_TRACE(grafico_test::hex_of(value));
    std::string text = grafico::cell_number(value);
    for (char& ch : text) {
      if (ch == ',') ch = '.';
    }
    double back = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(error, std::errc());
    EXPECT_EQ(end, text.data() + text.size());
    EXPECT_EQ(grafico_test::bits_of(back), grafico_test::bits_of(value));
  }
}

}  // namespace
