#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "grafico/spreadsheet.h"

namespace {

TEST(SpreadsheetRows, HeaderWithByteOrderMarkEveryNameInQuotes) {
  EXPECT_EQ(grafico::spreadsheet_header(),
            "\xEF\xBB\xBF\"Tempo (min)\";\"Altura do intervalo (mm)\";\"Altura acumulada (mm)\";"
            "\"Fra\xC3\xA7\xC3\xA3o da dura\xC3\xA7\xC3\xA3o\";\"Fra\xC3\xA7\xC3\xA3o da precipita"
            "\xC3\xA7\xC3\xA3o\";\"Intensidade (mm/h)\"\r\n");
}

struct RowCase {
  grafico::Row curve;
  grafico::Row hyetograph;
  double cumulative;
  std::optional<double> intensity;
  const char* row;
};

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

const RowCase row_cases[] = {
    // rows of the worked example
    // rows of the worked example; the first ends no interval, so its
    // intensity is empty
    {{0, 0}, {0, 0}, 0, std::nullopt, "\"0\";\"0\";\"0\";\"0\";\"0\";\"\"\r\n"},
    {{0.83333333333333337, 0.67500003178914403},
     {50, 43.800001144409208},
     81.000003814697294,
     262.8,
     "\"50\";\"43,80000114440921\";\"81,0000038146973\";\"0,8333333333333334\";"
     "\"0,675000031789144\";\"262,8\"\r\n"},
    {{0.16666666666666666, 6.0000001763304070e-2},
     {10, 7.2000002115964881},
     7.2000002115964881,
     43.200001269578934,
     "\"10\";\"7,200000211596488\";\"7,200000211596488\";\"0,16666666666666666\";"
     "\"0,06000000176330407\";\"43,200001269578934\"\r\n"},
    // special values and the exponent form
    {{-inf, -0.0},
     {nan, 0},
     inf,
     nan,
     "\"NaN\";\"0\";\"Infinity\";\"-Infinity\";\"-0\";\"NaN\"\r\n"},
    {{1, 2}, {1e17, 1e-11}, 0.1, -inf, "\"1E+17\";\"1E-11\";\"0,1\";\"1\";\"2\";\"-Infinity\"\r\n"},
};

TEST(SpreadsheetRows, SixQuotedCellsSplitBySemicolons) {
  std::string all;
  std::string expected_all;
  for (const RowCase& c : row_cases) {
    SCOPED_TRACE(c.row);
    std::string row;
    grafico::append_spreadsheet_row(row, c.curve, c.hyetograph, c.cumulative, c.intensity);
    EXPECT_EQ(row, c.row);
    // Rows appended one after another, as a long table writes them.
    grafico::append_spreadsheet_row(all, c.curve, c.hyetograph, c.cumulative, c.intensity);
    expected_all += c.row;
  }
  EXPECT_EQ(all, expected_all);
}

}  // namespace

namespace {

// The English form: the same cells with a decimal point, split by commas,
// under English headers.
TEST(SpreadsheetRows, TheEnglishFormSwapsTheTwoMarks) {
  std::string row;
  grafico::append_spreadsheet_row(row, {1, 2}, {1e17, 1e-11}, 0.1, std::nullopt,
                                  grafico::SpreadsheetForm::english);
  EXPECT_EQ(row, "\"1E+17\",\"1E-11\",\"0.1\",\"1\",\"2\",\"\"\r\n");
  row.clear();
  grafico::append_spreadsheet_row(row, {0.041666666666666664, 0.016666666915019352},
                                  {5, 1.4392065120144037}, -1.5, 17.270478144172845,
                                  grafico::SpreadsheetForm::english);
  EXPECT_EQ(row,
            "\"5\",\"1.4392065120144037\",\"-1.5\",\"0.041666666666666664\","
            "\"0.016666666915019352\",\"17.270478144172845\"\r\n");
  EXPECT_EQ(grafico::spreadsheet_header(grafico::SpreadsheetForm::english),
            "\xEF\xBB\xBF\"Time (min)\",\"Interval depth (mm)\",\"Cumulative depth (mm)\","
            "\"Fraction of duration\",\"Fraction of depth\",\"Intensity (mm/h)\"\r\n");
}

// An interval's intensity is its depth over its length in hours: 7.2 mm in
// 10 minutes is 43.2 mm/h, 1.5 mm in 5 is 18 (worked by hand).
TEST(SpreadsheetRows, TheIntensityIsTheDepthOverTheHours) {
  EXPECT_DOUBLE_EQ(grafico::interval_intensity(7.2, 0, 10), 43.2);
  EXPECT_DOUBLE_EQ(grafico::interval_intensity(1.5, 115, 120), 18);
}

// A spreadsheet holds 1 048 576 rows, its header one of them.
TEST(SpreadsheetRows, ATableLongerThanASpreadsheetIsSaidToBeCut) {
  EXPECT_EQ(grafico::spreadsheet_rows_warning(25), "");
  // The count leaves the header out: 1048575 rows and the header fill the 1048576 lines exactly,
  // so nothing is cut.
  EXPECT_EQ(grafico::spreadsheet_rows_warning(1048575), "");
  EXPECT_EQ(grafico::spreadsheet_rows_warning(1048576),
            "a planilha tem 1048576 linhas além do cabeçalho, e as planilhas (LibreOffice Calc, "
            "Excel) abrem no máximo 1048576 linhas: a última, depois da linha 1048575 da "
            "tabela, fica de fora");
  // 1100001 - 1048575 = 51426 rows are cut, worded in the plural; the case above loses a single
  // row and takes the singular.
  EXPECT_EQ(grafico::spreadsheet_rows_warning(1100001),
            "a planilha tem 1100001 linhas além do cabeçalho, e as planilhas (LibreOffice Calc, "
            "Excel) abrem no máximo 1048576 linhas: as 51426 últimas, depois da linha 1048575 "
            "da tabela, ficam de fora");
}

}  // namespace
