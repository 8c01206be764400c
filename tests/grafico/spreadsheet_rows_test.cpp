/*
 * Pins the exact bytes of the spreadsheet's header and rows, and the warning for a table too long
 * to open whole. A row is built from a curve pair, a hyetograph pair and a cumulative depth, but
 * its cells come in another order: the hyetograph pair, the cumulative depth, then the curve pair.
 * The default form writes decimal commas and splits cells by semicolons; the English form uses
 * points and commas.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "grafico/spreadsheet.h"

namespace {

TEST(SpreadsheetRows, HeaderWithByteOrderMarkEveryNameInQuotes) {
  // The first three bytes are the UTF-8 byte order mark, by which a spreadsheet program can tell
  // the encoding. A row carries no such mark, so the header has to come first.
  EXPECT_EQ(grafico::spreadsheet_header(),
            "\xEF\xBB\xBF\"Tempo (min)\";\"Altura do intervalo (mm)\";\"Altura acumulada (mm)\";"
            "\"Fra\xC3\xA7\xC3\xA3o da dura\xC3\xA7\xC3\xA3o\";\"Fra\xC3\xA7\xC3\xA3o da precipita"
            "\xC3\xA7\xC3\xA3o\"\r\n");
}

struct RowCase {
  grafico::Row curve;
  grafico::Row hyetograph;
  // Passed in, not summed by the row function: the 50-minute row gives 81.0000038 beside a depth
  // of 43.8000011.
  double cumulative;
  const char* row;
};

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

const RowCase row_cases[] = {
    // rows of the worked example
    {{0, 0}, {0, 0}, 0, "\"0\";\"0\";\"0\";\"0\";\"0\"\r\n"},
    {{0.83333333333333337, 0.67500003178914403},
     {50, 43.800001144409208},
     81.000003814697294,
     "\"50\";\"43,80000114440921\";\"81,0000038146973\";\"0,8333333333333334\";"
     "\"0,675000031789144\"\r\n"},
    {{0.16666666666666666, 6.0000001763304070e-2},
     {10, 7.2000002115964881},
     7.2000002115964881,
     "\"10\";\"7,200000211596488\";\"7,200000211596488\";\"0,16666666666666666\";"
     "\"0,06000000176330407\"\r\n"},
    // special values and the exponent form
    {{-inf, -0.0}, {nan, 0}, inf, "\"NaN\";\"0\";\"Infinity\";\"-Infinity\";\"-0\"\r\n"},
    {{1, 2}, {1e17, 1e-11}, 0.1, "\"1E+17\";\"1E-11\";\"0,1\";\"1\";\"2\"\r\n"},
};

TEST(SpreadsheetRows, FiveQuotedCellsSplitBySemicolons) {
  std::string all;
  std::string expected_all;
  for (const RowCase& c : row_cases) {
    SCOPED_TRACE(c.row);
    std::string row;
    grafico::append_spreadsheet_row(row, c.curve, c.hyetograph, c.cumulative);
    // The row string started empty, so this holds one row alone, its line end included.
    EXPECT_EQ(row, c.row);
    // Rows appended one after another, as a long table writes them.
    grafico::append_spreadsheet_row(all, c.curve, c.hyetograph, c.cumulative);
    expected_all += c.row;
  }
  // Fails if an append overwrites or clears the rows already in the string.
  EXPECT_EQ(all, expected_all);
}

}  // namespace

namespace {

// The English form: the same cells with a decimal point, split by commas.
TEST(SpreadsheetRows, TheEnglishFormSwapsTheTwoMarks) {
  std::string row;
  grafico::append_spreadsheet_row(row, {1, 2}, {1e17, 1e-11}, 0.1,
                                  grafico::SpreadsheetForm::english);
  EXPECT_EQ(row, "\"1E+17\",\"1E-11\",\"0.1\",\"1\",\"2\"\r\n");
  // Appending keeps what is there, so the string is emptied before the next row.
  row.clear();
  grafico::append_spreadsheet_row(row, {0.041666666666666664, 0.016666666915019352},
                                  {5, 1.4392065120144037}, -1.5, grafico::SpreadsheetForm::english);
  EXPECT_EQ(row,
            "\"5\",\"1.4392065120144037\",\"-1.5\",\"0.041666666666666664\","
            "\"0.016666666915019352\"\r\n");
  // The names stay in Portuguese in the English form; only the mark between them changes.
  EXPECT_EQ(grafico::spreadsheet_header(grafico::SpreadsheetForm::english),
            "\xEF\xBB\xBF\"Tempo (min)\",\"Altura do intervalo (mm)\",\"Altura acumulada (mm)\","
            "\"Fração da duração\",\"Fração da precipitação\"\r\n");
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
