// The .xlsx of the built program, read back cell by cell against the result
// files by two readers of their own, openpyxl and LibreOffice Calc.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grafico_test/program_runner.h"
#include "grafico_test/sheet_cells.h"

namespace {

using grafico_test::calc_storms;
using grafico_test::expect_cell_number;
using grafico_test::field_value;
using grafico_test::Folder;
using grafico_test::sheet_cells;

constexpr std::size_t record_bytes = 54;

// The headers as cells of a sheet that reader writes.
std::vector<std::string> header_cells(const std::vector<std::string>& names) {
  std::vector<std::string> cells;
  for (const std::string& name : names) cells.push_back("T:" + name);
  return cells;
}

const std::vector<std::string> portuguese_header = header_cells(grafico_test::portuguese_headers);
const std::vector<std::string> english_header = header_cells(grafico_test::english_headers);

// Every row of `sheet` holds the tables' row: the hyetograph's time and
// depth, their running sum, the curve's two fractions and, from the second
// row on, the depth over the interval's length in hours; the first row's
// intensity is empty.
void expect_sheet_of_tables(const Folder& folder,
                            const std::vector<std::vector<std::string>>& sheet,
                            const std::vector<std::string>& header) {
  std::string curve = folder.read("pluvo.dat");
  std::string hyetograph = folder.read("hietograma_pluvo.dat");
  std::size_t rows = hyetograph.size() / record_bytes;
  ASSERT_EQ(sheet.size(), rows + 1);
  EXPECT_EQ(sheet[0], header);
  double cumulative = 0;
  std::optional<double> previous_time;
  for (std::size_t r = 0; r < rows; ++r) {
    SCOPED_TRACE("row " + std::to_string(r + 2));
    const std::vector<std::string>& cells = sheet[r + 1];
    std::string h = hyetograph.substr(r * record_bytes, record_bytes);
    std::string c = curve.substr(r * record_bytes, record_bytes);
    double time = field_value(h, 1);
    double depth = field_value(h, 27);
    cumulative += depth;
    ASSERT_GE(cells.size(), 5u);
    expect_cell_number(cells[0], time);
    expect_cell_number(cells[1], depth);
    expect_cell_number(cells[2], cumulative);
    expect_cell_number(cells[3], field_value(c, 1));
    expect_cell_number(cells[4], field_value(c, 27));
    if (previous_time) {
      ASSERT_EQ(cells.size(), 6u);
      expect_cell_number(cells[5], depth / ((time - *previous_time) / 60));
    } else {
      EXPECT_TRUE(cells.size() == 5 || cells[5] == "E:") << cells[5];
    }
    previous_time = time;
    if (::testing::Test::HasFailure()) return;  // one row tells; a thousand would drown it
  }
}

struct WorkbookCase {
  const char* name;
  const char* answers;
};

const WorkbookCase openpyxl_storms[] = {
    {"the worked example", grafico_test::worked_answers},
    {"Tubarão, 100 years, 90 minutes in steps of 7", "1\n100\n90\n7\n0\n"},
    {"a storm of zero duration: NaN", "0\n120 0 0 0\n10\n0\n10\n0\n"},
    {"infinite coefficients", "0\ninf 0 0 0\n10\n30\n10\n0\n"},
    {"tiny and negative depths", "0\n-1e-300 0 0 0\n10\n60\n10\n0\n"},
    {"depths of 10^20 mm", "0\n1e20 0 0 0\n10\n60\n10\n0\n"},
    {"30 000 steps, read in many pieces", "0\n120 0 0 0\n10\n30000\n1\n0\n"},
};

TEST(Workbook, OpenpyxlReadsEveryCellAsTheTablesHoldIt) {
  std::string python = grafico_test::python_with("openpyxl");
  if (python.empty()) GTEST_SKIP() << "no Python with openpyxl (Debian: python3-openpyxl)";
  for (const WorkbookCase& storm : openpyxl_storms) {
    SCOPED_TRACE(storm.name);
    Folder folder;
    ASSERT_EQ(grafico_test::run_pluvo(folder, storm.answers).status, 0);
    ASSERT_EQ(grafico_test::run_grafico(folder, {"--xlsx", "--nome=pt"}).status, 0);
    ASSERT_EQ(grafico_test::run_grafico(folder, {"--xlsx", "--planilha=en", "--nome=en"}).status,
              0);
    for (const char* language : {"pt", "en"}) {
      SCOPED_TRACE(language);
      std::string book = std::string(language) + ".xlsx";
      grafico_test::Result read =
          grafico_test::run(folder, python, {XLSX_CELLS_SCRIPT, book, "cells"});
      ASSERT_EQ(read.status, 0) << read.err;
      expect_sheet_of_tables(folder, sheet_cells(folder.read("cells")),
                             language[0] == 'p' ? portuguese_header : english_header);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// The options: --xlsx alone gives the workbook beside the figure; with --csv
// both spreadsheets; --planilha=en beside --xlsx is the workbook's language
// and writes no CSV, alone it is the English CSV as ever. The same tables
// give the same bytes, whenever and wherever the run.
TEST(Workbook, TheOptionsAndTheSameBytesRunAfterRun) {
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder, "1\n25\n120\n5\n0\n").status, 0);
  ASSERT_EQ(grafico_test::run_grafico(folder, {"--xlsx"}).status, 0);
  EXPECT_TRUE(folder.exists("hietograma_pluvo.xlsx"));
  EXPECT_TRUE(folder.exists("hietograma_pluvo.svg"));
  EXPECT_FALSE(folder.exists("hietograma_pluvo.csv"));
  std::string first = folder.read("hietograma_pluvo.xlsx");
  EXPECT_EQ(first.rfind("PK\x03\x04", 0), 0u);

  Folder other;
  other.write("pluvo.dat", folder.read("pluvo.dat"));
  other.write("hietograma_pluvo.dat", folder.read("hietograma_pluvo.dat"));
  ASSERT_EQ(grafico_test::run_grafico(other, {"--csv", "--xlsx", "--nome=ambas"}).status, 0);
  EXPECT_EQ(other.read("ambas.xlsx"), first);
  EXPECT_TRUE(other.exists("ambas.csv"));

  ASSERT_EQ(grafico_test::run_grafico(other, {"--xlsx", "--planilha=en", "--nome=en"}).status, 0);
  EXPECT_FALSE(other.exists("en.csv"));
  std::string english = other.read("en.xlsx");
  // Stored, not compressed: the headers are in the archive's bytes.
  EXPECT_NE(english.find("<t>Time (min)</t>"), std::string::npos);
  EXPECT_EQ(english.find("<t>Tempo (min)</t>"), std::string::npos);
  EXPECT_NE(first.find("<t>Tempo (min)</t>"), std::string::npos);

  ASSERT_EQ(grafico_test::run_grafico(other, {"--planilha=en", "--nome=csv"}).status, 0);
  EXPECT_TRUE(other.exists("csv.csv"));
  EXPECT_FALSE(other.exists("csv.xlsx"));
}

// A sheet holds 1 048 576 rows, the header one of them: a longer table is
// refused before anything is written, and the results of an earlier run stay.
TEST(Workbook, ATableLongerThanASheetHoldsIsRefusedAndNothingReplaced) {
  Folder folder;
  folder.write("hietograma_pluvo.xlsx", "earlier workbook");
  folder.write("hietograma_pluvo.svg", "earlier figure");
  ASSERT_EQ(grafico_test::run_pluvo(folder, "0\n120 0 0 0\n10\n1048575\n1\n0\n").status, 0);
  grafico_test::Result result = grafico_test::run_grafico(folder, {"--xlsx"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "pluvo-grafico: a tabela tem 1048576 linhas além do cabeçalho, e uma planilha .xlsx "
            "tem no máximo 1048576 linhas (o limite do Excel): o .xlsx não foi gravado, e "
            "nenhum resultado foi substituído\n");
  EXPECT_EQ(folder.read("hietograma_pluvo.xlsx"), "earlier workbook");
  EXPECT_EQ(folder.read("hietograma_pluvo.svg"), "earlier figure");
}

// ---- LibreOffice Calc as the reader ------------------------------------------

// Calc set to Brazilian Portuguese, then to American English, opens each
// workbook as it finds it to be (no filter, no import dialog): every cell is
// the number of the tables, the headers text.
TEST(WorkbookInCalc, EveryCellTheNumberOfTheTablesInEitherLocale) {
  if (!grafico_test::have_command("soffice")) GTEST_SKIP() << "no soffice (LibreOffice) here";
  std::string python = grafico_test::python_with("uno");
  if (python.empty()) GTEST_SKIP() << "no Python with LibreOffice's uno module (python3-uno)";
  const char* locales[] = {"pt-BR", "en-US"};

  std::vector<std::unique_ptr<Folder>> folders;
  Folder work;
  std::string list;
  for (const grafico_test::SheetStorm& storm : calc_storms) {
    folders.push_back(std::make_unique<Folder>());
    const Folder& folder = *folders.back();
    ASSERT_EQ(grafico_test::run_pluvo(folder, storm.answers).status, 0) << storm.name;
    ASSERT_EQ(grafico_test::run_grafico(folder, {"--xlsx"}).status, 0) << storm.name;
    for (const char* locale : locales) {
      list += folder.file("hietograma_pluvo.xlsx") + "\tlocale=" + locale + "\t" +
              folder.file(std::string("calc-") + locale) + "\n";
    }
  }
  work.write("imports", list);
  grafico_test::Result calc =
      grafico_test::run(work, python, {CALC_CELLS_SCRIPT, work.file("imports")});
  ASSERT_EQ(calc.status, 0) << calc.err;

  for (std::size_t s = 0; s < calc_storms.size(); ++s) {
    SCOPED_TRACE(calc_storms[s].name);
    for (const char* locale : locales) {
      SCOPED_TRACE(locale);
      const Folder& folder = *folders[s];
      expect_sheet_of_tables(folder, sheet_cells(folder.read(std::string("calc-") + locale)),
                             portuguese_header);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

}  // namespace
