/*
 * Checks the texts that numbers get in the report: fixed decimals with a comma and grouped
 * thousands, minutes in few digits, and a 17-digit form with a point. Tables of chosen values fix
 * the edge cases, and a seeded random sweep holds the two-decimal form against snprintf.
 */
#include "grafico/report_number.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "support/doubles.h"

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
// Macros rather than constants, since only literals join at compile time, as in "12" G "345,68".
// Both marks take three bytes in UTF-8, the length the sweep below steps over.
#define G "\u202F"
#define MINUS "\u2212"

struct FixedCase {
  double value;
  int decimals;
  const char* text;
};

// The group mark's place comes from the rounded digits: 99999.999 has five whole digits before
// rounding and six after, so the mark falls behind 100.
const FixedCase fixed_cases[] = {
    // a storm's values
    {43.176194717056681, 2, "43,18"},
    {86.352389434113363, 2, "86,35"},
    {1.4392065120144037, 2, "1,44"},
    {120, 2, "120,00"},
    {0, 2, "0,00"},
    // the binary value decides, not its shortest text: 2.675 is below,
    // 0.125 is exactly half and goes to the even digit
    {2.675, 2, "2,67"},
    {1.005, 2, "1,00"},
    {0.125, 2, "0,12"},
    {0.375, 2, "0,38"},
    {2.5, 0, "2"},
    {3.5, 0, "4"},
    // a carry into a new digit
    {9.995000000000001, 2, "10,00"},
    {999.999, 2, "1000,00"},
    {99999.999, 2, "100" G "000,00"},
    // below the last place
    {0.005, 2, "0,01"},  // the double is above the half
    {0.0049999, 2, "0,00"},
    {0.0004, 2, "0,00"},
    {1e-300, 2, "0,00"},
    {0.5, 0, "0"},
    {0.50000000000000011, 0, "1"},
    // signs: none on a zero
    {-1.5, 2, MINUS "1,50"},
    {-0.001, 2, "0,00"},
    {-0.0, 2, "0,00"},
    // groups from 10 000 up
    {1234.5, 1, "1234,5"},
    {12345.678, 2, "12" G "345,68"},
    {1e20, 2, "100" G "000" G "000" G "000" G "000" G "000" G "000,00"},
    {nan, 2, "NaN"},
    {inf, 2, "\u221E"},
    {-inf, 2, MINUS "\u221E"},
};

TEST(ReportNumber, FixedDecimalsRoundTheExactValue) {
  for (const FixedCase& c : fixed_cases) {
    SCOPED_TRACE(support::describe(c.value));
    EXPECT_EQ(grafico::fixed_decimals(c.value, c.decimals), c.text);
  }
}

// The C library's %.2f rounds the exact binary value too (glibc): the same
// digits, with the comma and groups put in.
TEST(ReportNumber, FixedDecimalsAgreeWithTheLibrarysRounding) {
  std::mt19937_64 random(25);
  // Drawing the exponent spreads the magnitudes evenly from 0.0001 to a million, so both zeros and
  // grouped numbers turn up.
  std::uniform_real_distribution<double> exponent(-4, 6);
  for (int i = 0; i < 100000; ++i) {
    double value = std::pow(10.0, exponent(random));
    if (i % 2 == 1) value = -value;
    char library[64];
    std::snprintf(library, sizeof library, "%.2f", value);
    std::string expected = library;
    // snprintf keeps the sign of a negative value that rounds to zero; fixed_decimals drops it.
    if (expected == "-0.00") expected = "0.00";
    std::string ours = grafico::fixed_decimals(value, 2);
    std::string plain;
    // The step depends on the mark, so the loop header has none: MINUS "12" G "345,68" becomes
    // -12345.68. Near the end compare cuts its range to what is left.
    for (std::size_t at = 0; at < ours.size();) {
      if (ours.compare(at, 3, G) == 0) {
        at += 3;
      } else if (ours.compare(at, 3, MINUS) == 0) {
        plain += '-';
        at += 3;
      } else {
        plain += ours[at] == ',' ? '.' : ours[at];
        ++at;
      }
    }
    ASSERT_EQ(plain, expected) << support::describe(value);
  }
}

TEST(ReportNumber, MinutesAsFewDigitsAsReadBack) {
  // Full precision is not kept: 0.1 * 3 is 0.30000000000000004 as a double yet reads 0,3, and a
  // third stops after four decimals.
  const std::pair<double, const char*> cases[] = {
      {0, "0"},     {5, "5"},         {115, "115"},        {2.5, "2,5"},
      {0.1, "0,1"}, {0.1 * 3, "0,3"}, {1.0 / 3, "0,3333"}, {12345, "12" G "345"},
  };
  for (const auto& [value, text] : cases) {
    SCOPED_TRACE(support::describe(value));
    EXPECT_EQ(grafico::minutes_text(value), text);
  }
}

TEST(ReportNumber, ProgramDigitsAsPluvoPrintsThem) {
  // Seventeen significant digits give a finite double back. 0.1 is still plain, while 0.06 and
  // 1e17 take an exponent of three digits.
  const std::pair<double, const char*> cases[] = {
      {43.176194717056681, "43.176194717056681"},
      {86.352389434113363, "86.352389434113363"},
      {60, "60.000000000000000"},
      {1.0 / 6, "0.16666666666666666"},
      {0.1, "0.10000000000000001"},
      {0, "0.0000000000000000"},
      {6.0000001763304070E-002, "6.0000001763304070E-002"},
      {-0.5, "-0.50000000000000000"},
      {1e17, "1.0000000000000000E+017"},
      {-2.5e-5, "-2.5000000000000001E-005"},
      {nan, "NaN"},
      {inf, "Infinity"},
      {-inf, "-Infinity"},
  };
  for (const auto& [value, text] : cases) {
    SCOPED_TRACE(support::describe(value));
    EXPECT_EQ(grafico::program_digits(value), text);
  }
}

}  // namespace
