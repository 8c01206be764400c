#include "grafico/number_text.h"

#include <gtest/gtest.h>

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

}  // namespace
