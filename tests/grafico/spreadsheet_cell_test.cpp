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
  const char* field_text;  // how a result file writes the value
  const char* cell;
};

// Each form of the result files' fields, and its cell.
const CellCase cell_cases[] = {
    {0.0, "0.0000000000000000", "0,0000000000000000"},
    {-0.0, "-0.0000000000000000", "-0,0000000000000000"},
    {0.5, "0.50000000000000000", "0,50000000000000000"},
    {0.1, "0.10000000000000001", "0,10000000000000001"},
    {-0.1, "-0.10000000000000001", "-0,10000000000000001"},
    {1.0 / 6, "0.16666666666666666", "0,16666666666666666"},
    {1.0, "1.0000000000000000", "1,0000000000000000"},
    {60.0, "60.000000000000000", "60,000000000000000"},
    {43.800001144409208, "43.800001144409208", "43,800001144409208"},
    {123.456, "123.45600000000000", "123,45600000000000"},
    {-2.5, "-2.5000000000000000", "-2,5000000000000000"},
    {9.9999999999999982, "9.9999999999999982", "9,9999999999999982"},
    {1e16, "10000000000000000.", "10000000000000000"},
    {99999999999999984.0, "99999999999999984.", "99999999999999984"},
    {1e17, "1.0000000000000000E+017", "1,0000000000000000E+017"},
    {6.0000001763304070e-2, "6.0000001763304070E-002", "6,0000001763304070E-002"},
    {0.05, "5.0000000000000003E-002", "5,0000000000000003E-002"},
    {9.9999999999999992e-2, "9.9999999999999992E-002", "9,9999999999999992E-002"},
    {1e-5, "1.0000000000000001E-005", "1,0000000000000001E-005"},
    {-1e-5, "-1.0000000000000001E-005", "-1,0000000000000001E-005"},
    {std::numeric_limits<double>::denorm_min(), "4.9406564584124654E-324",
     "4,9406564584124654E-324"},
    {std::numeric_limits<double>::max(), "1.7976931348623157E+308", "1,7976931348623157E+308"},
    {nan, "NaN", "NaN"},
    {inf, "Infinity", "Infinity"},
    {-inf, "-Infinity", "-Infinity"},
};

TEST(SpreadsheetCell, FromTheValueInTheLayoutOfTheResultFiles) {
  for (const CellCase& c : cell_cases) {
    SCOPED_TRACE(describe(c.value));
    EXPECT_EQ(grafico::cell_text(c.value), c.cell);
  }
}

// The field's own text gives the same cell as a conversion of its value.
TEST(SpreadsheetCell, FromAFieldTextTheSameCell) {
  for (const CellCase& c : cell_cases) {
    SCOPED_TRACE(c.field_text);
    char cell[grafico::cell_capacity];
    std::size_t length = grafico::cell_from_field_text(c.field_text, cell);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(std::string(cell, length), c.cell);
  }
}

// Texts in another layout are left to the conversion of the value.
TEST(SpreadsheetCell, OtherTextsAreNotTakenAsTheyStand) {
  const char* const others[] = {"10", "0.5", "1.5E+02", "1.0000000000000000e+017", "1E-005",
                                "00.500000000000000000", "0.05000000000000000",
                                "1.00000000000000000", "1.000000000000000", ".5",
                                "1.0000000000000000E+17", "nan", "+1.0000000000000000"};
  for (const char* text : others) {
    SCOPED_TRACE(text);
    char cell[grafico::cell_capacity];
    EXPECT_EQ(grafico::cell_from_field_text(text, cell), 0u);
  }
}

// Every cell reads back, comma made a point, to the very value.
TEST(SpreadsheetCell, ReadsBackToTheSameBits) {
  const double values[] = {1.0 / 3, 2.0 / 3, 0.1, 0.2, 0.3, 1e-300, 123456789.123456789,
                           9.9999999999999982, 99999999999999984.0, 38.99999618530272,
                           std::numeric_limits<double>::max(), -0.0, 1e16, 1e17, 0.099999,
                           std::numeric_limits<double>::min(), -7.25e-310, 5e-324};
  for (double value : values) {
    SCOPED_TRACE(describe(value));
    std::string text = grafico::cell_text(value);
    for (char& ch : text) {
      if (ch == ',') ch = '.';
    }
    double back = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(error, std::errc());
    EXPECT_EQ(end, text.data() + text.size());
    EXPECT_EQ(bits_of(back), bits_of(value));
  }
}

// Over values of every magnitude: the text a result file holds for a value
// (its cell with a point, and a point after 17 integer digits) gives back the
// cell; that text with any one character spoiled gives none.
TEST(SpreadsheetCell, FieldTextsOfManyValuesAndTheirSpoiledForms) {
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 20000; ++i) {
    double value = 0;
    if (i % 2 == 0) {
      std::uint64_t bits = random();
      std::memcpy(&value, &bits, sizeof value);
    } else {
      // Magnitudes near the fixed form's ends.
      int exponent = static_cast<int>(random() % 120) - 100;
      value = std::ldexp(static_cast<double>(random() >> 11), exponent);
    }
    if (!std::isfinite(value)) continue;
    std::string cell = grafico::cell_text(value);
    std::string text = cell;
    std::size_t comma = text.find(',');
    if (comma == std::string::npos) {
      text += '.';
    } else {
      text[comma] = '.';
    }
    SCOPED_TRACE(text);
    char out[grafico::cell_capacity];
    std::size_t length = grafico::cell_from_field_text(text, out);
    ASSERT_GT(length, 0u);
    ASSERT_EQ(std::string(out, length), cell);
    for (std::size_t at = 0; at < text.size(); ++at) {
      std::string spoiled = text;
      spoiled[at] = 'x';
      ASSERT_EQ(grafico::cell_from_field_text(spoiled, out), 0u) << "spoiled at " << at;
    }
  }
}

}  // namespace
