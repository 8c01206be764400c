#include "grafico/spreadsheet.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TEST(SpreadsheetRows, HeaderWithByteOrderMark) {
  EXPECT_EQ(grafico::spreadsheet_header(),
            "\xEF\xBB\xBFTempo (min);Altura do passo (mm);Altura acumulada (mm);"
            "Fra\xC3\xA7\xC3\xA3o da dura\xC3\xA7\xC3\xA3o;Fra\xC3\xA7\xC3\xA3o da precipita"
            "\xC3\xA7\xC3\xA3o\r\n");
}

struct RowCase {
  grafico::Row curve;
  grafico::Row hyetograph;
  double cumulative;
  const char* row;
};

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

const RowCase row_cases[] = {
    // rows of the worked example, with the texts of their fields
    {{0, 0, "0.0000000000000000", "0.0000000000000000"},
     {0, 0, "0.0000000000000000", "0.0000000000000000"},
     0,
     "0,0000000000000000;0,0000000000000000;0,0000000000000000;0,0000000000000000;"
     "0,0000000000000000\r\n"},
    {{0.83333333333333337, 0.67500003178914403, "0.83333333333333337", "0.67500003178914403"},
     {50, 43.800001144409208, "50.000000000000000", "43.800001144409208"},
     81.000003814697294,
     "50,000000000000000;43,800001144409208;81,000003814697294;0,83333333333333337;"
     "0,67500003178914403\r\n"},
    {{0.16666666666666666, 6.0000001763304070e-2, "0.16666666666666666",
      "6.0000001763304070E-002"},
     {10, 7.2000002115964881, "10.000000000000000", "7.2000002115964881"},
     7.2000002115964881,
     "10,000000000000000;7,2000002115964881;7,2000002115964881;0,16666666666666666;"
     "6,0000001763304070E-002\r\n"},
    // special values, and texts in other layouts taken from the value
    {{-inf, -0.0, "-Infinity", "-0"}, {nan, 0, "NaN", "0"}, inf,
     "NaN;0,0000000000000000;Infinity;-Infinity;-0,0000000000000000\r\n"},
    {{1, 2, "1", "2.0"}, {1e17, 1e-5, "1e17", "1.0E-5"}, 0.1,
     "1,0000000000000000E+017;1,0000000000000001E-005;0,10000000000000001;1,0000000000000000;"
     "2,0000000000000000\r\n"},
};

TEST(SpreadsheetRows, FiveCellsSplitBySemicolons) {
  std::string all;
  std::string expected_all;
  for (const RowCase& c : row_cases) {
    SCOPED_TRACE(c.row);
    std::string row;
    grafico::append_spreadsheet_row(row, c.curve, c.hyetograph, c.cumulative);
    EXPECT_EQ(row, c.row);
    // Rows appended one after another, as a long table writes them.
    grafico::append_spreadsheet_row(all, c.curve, c.hyetograph, c.cumulative);
    expected_all += c.row;
  }
  EXPECT_EQ(all, expected_all);
}

}  // namespace
