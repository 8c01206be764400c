#include "grafico/spreadsheet_cell.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "support/doubles.h"

namespace {

using support::bits_of;
using support::describe;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct CellCase {
  double value;
  const char* cell;
};

const CellCase cell_cases[] = {
    // zeros and the special values
    {0.0, "0"},
    {-0.0, "-0"},
    {nan, "NaN"},
    {inf, "Infinity"},
    {-inf, "-Infinity"},
    // values of the worked files, at the fewest digits that give them back
    {0.5, "0,5"},
    {0.1, "0,1"},
    {-0.1, "-0,1"},
    {1.0 / 6, "0,16666666666666666"},
    {0.83333333333333337, "0,8333333333333334"},
    {1.0, "1"},
    {60.0, "60"},
    {43.800001144409208, "43,80000114440921"},
    {81.000003814697294, "81,0000038146973"},
    {6.0000001763304070e-2, "0,06000000176330407"},
    {0.05, "0,05"},
    {-2.5, "-2,5"},
    {12345678.9, "12345678,9"},
    // the ends of the plain form: leading digit at 10^-10 and at 10^14
    {1e-5, "0,00001"},
    {-1.2345e-5, "-0,000012345"},
    {1e-6, "0,000001"},
    {4.000000059604645e-7, "0,0000004000000059604645"},
    {1e-10, "0,0000000001"},
    {-1.2345678901234568e-10, "-0,00000000012345678901234568"},
    {9.99999e-11, "9,99999E-11"},
    {-1.5e-11, "-1,5E-11"},
    {123456789012345.0, "123456789012345"},
    {1e14, "100000000000000"},
    {999999999999999.9, "999999999999999,9"},
    {1e15, "1E+15"},
    {9007199254740992.0, "9,007199254740992E+15"},
    {99999999999999984.0, "9,999999999999998E+16"},
    // the ends of binary64
    {1e100, "1E+100"},
    {std::numeric_limits<double>::max(), "1,7976931348623157E+308"},
    {-std::numeric_limits<double>::max(), "-1,7976931348623157E+308"},
    {std::numeric_limits<double>::min(), "2,2250738585072014E-308"},
    {std::numeric_limits<double>::denorm_min(), "5E-324"},
};

TEST(SpreadsheetCell, FewestDigitsPlainWhereTheMagnitudeAllows) {
  for (const CellCase& c : cell_cases) {
    SCOPED_TRACE(describe(c.value));
    EXPECT_EQ(grafico::cell_text(c.value), c.cell);
  }
}

// The digits and the decimal exponent of the standard library's shortest
// form, "d.ddde+xx": the oracle for the sweep below.
struct Shortest {
  std::string digits;
  int exponent;
};

Shortest library_shortest(double magnitude) {
  char text[64];
  char* end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific).ptr;
  std::string all(text, end);
  std::size_t e = all.find('e');
  Shortest shortest{all.substr(0, 1) + (e > 2 ? all.substr(2, e - 2) : ""), 0};
  std::from_chars(all.data() + e + (all[e + 1] == '+' ? 2 : 1), all.data() + all.size(),
                  shortest.exponent);
  return shortest;
}

// The significant digits of a cell: no sign, comma or exponent, no zeros
// in front or behind.
std::string cell_digits(std::string cell) {
  std::size_t e = cell.find('E');
  if (e != std::string::npos) cell.resize(e);
  std::string digits;
  for (char c : cell) {
    if (c >= '0' && c <= '9') digits += c;
  }
  digits.erase(0, digits.find_first_not_of('0'));
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

// Over values of every magnitude: each cell reads back, comma made a point,
// to the very value; its digits are the library's shortest ones; and it is a
// plain decimal exactly when the leading digit's exponent is in the range.
TEST(SpreadsheetCell, ManyValuesReadBackAtTheShortestDigits) {
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 200000; ++i) {
    double value = 0;
    if (i % 2 == 0) {
      std::uint64_t bits = random();
      std::memcpy(&value, &bits, sizeof value);
    } else {
      // Magnitudes near the plain form's ends, and whole numbers.
      int exponent = static_cast<int>(random() % 110) - 70;
      value = std::ldexp(static_cast<double>(random() >> (11 + random() % 50)), exponent);
    }
    if (!std::isfinite(value) || value == 0) continue;
    std::string cell = grafico::cell_text(value);
    SCOPED_TRACE(cell + " for " + describe(value));
    std::string text = cell;
    for (char& c : text) {
      if (c == ',') c = '.';
    }
    double back = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(error, std::errc());
    ASSERT_EQ(end, text.data() + text.size());
    ASSERT_EQ(bits_of(back), bits_of(value));

    Shortest shortest = library_shortest(std::fabs(value));
    std::string expected_digits = shortest.digits;
    expected_digits.erase(expected_digits.find_last_not_of('0') + 1);
    ASSERT_EQ(cell_digits(cell), expected_digits);
    bool plain = shortest.exponent >= grafico::plain_from_exponent &&
                 shortest.exponent <= grafico::plain_to_exponent;
    ASSERT_EQ(cell.find('E') == std::string::npos, plain);
    ASSERT_LE(cell.size(), 29u);
  }
}

}  // namespace
