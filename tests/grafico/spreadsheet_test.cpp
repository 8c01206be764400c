// The spreadsheet of the built programs, read back value for value against
// the result files.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "grafico_test/program_runner.h"
#include "grafico_test/sheet_cells.h"
#include "support/doubles.h"

namespace {

using grafico_test::calc_storms;
using grafico_test::expect_cell_number;
using grafico_test::field_value;
using grafico_test::Folder;
using grafico_test::sheet_cells;
using grafico_test::split;
using grafico_test::value_of;
using support::bits_of;
using support::describe;

constexpr const char* byte_order_mark = "\xEF\xBB\xBF";
// The two forms: for Portuguese spreadsheets, and with --planilha=en for
// those that read a decimal point.
struct Form {
  const char* name;
  const char* option;
  const char* separator;
  char decimal_mark;
};
const Form portuguese = {"Portuguese", "--csv", ";", ','};
const Form english = {"English", "--planilha=en", ",", '.'};

const std::vector<std::string>& names_of(const Form& form) {
  return form.decimal_mark == '.' ? grafico_test::english_headers
                                  : grafico_test::portuguese_headers;
}

std::string header(const Form& form) {
  std::string text;
  for (const std::string& name : names_of(form)) {
    if (!text.empty()) text += form.separator;
    text += std::string("\"") + name + "\"";
  }
  return text;
}

// A spreadsheet field: in quotes, its decimal mark made a point.
double cell_value(std::string cell, const Form& form) {
  EXPECT_EQ(cell.find(form.decimal_mark == ',' ? '.' : ','), std::string::npos) << cell;
  EXPECT_TRUE(cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') << cell;
  cell = cell.substr(1, cell.size() - 2);
  for (char& c : cell) {
    if (c == form.decimal_mark) c = '.';
  }
  return value_of(cell);
}

void expect_same(double actual, double expected) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << describe(actual);
  } else {
    EXPECT_EQ(bits_of(actual), bits_of(expected))
        << describe(actual) << " vs " << describe(expected);
  }
}

// Each row holds the hyetograph's time and depth, their running sum, the
// curve's two fractions and, from the second row on, the depth over the
// interval's length in hours, bit for bit; the first row's intensity is
// empty.
void expect_spreadsheet_of(const Folder& folder, const std::string& csv,
                           const Form& form = portuguese) {
  ASSERT_EQ(csv.rfind(byte_order_mark, 0), 0u);
  ASSERT_GE(csv.size(), 2u);
  ASSERT_EQ(csv.substr(csv.size() - 2), "\r\n");
  std::vector<std::string> lines = split(csv.substr(3, csv.size() - 5), "\r\n");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], header(form));
  std::string curve = folder.read("pluvo.dat");
  std::string hyetograph = folder.read("hietograma_pluvo.dat");
  std::size_t rows = hyetograph.size() / 54;
  ASSERT_EQ(lines.size(), rows + 1);
  double cumulative = 0;
  double previous_time = 0;
  for (std::size_t r = 0; r < rows; ++r) {
    SCOPED_TRACE("row " + std::to_string(r + 1) + ": " + lines[r + 1]);
    std::vector<std::string> cells = split(lines[r + 1], form.separator);
    ASSERT_EQ(cells.size(), 6u);
    std::string h = hyetograph.substr(r * 54, 54);
    std::string c = curve.substr(r * 54, 54);
    double time = field_value(h, 1);
    double depth = field_value(h, 27);
    cumulative += depth;
    expect_same(cell_value(cells[0], form), time);
    expect_same(cell_value(cells[1], form), depth);
    expect_same(cell_value(cells[2], form), cumulative);
    expect_same(cell_value(cells[3], form), field_value(c, 1));
    expect_same(cell_value(cells[4], form), field_value(c, 27));
    if (r == 0) {
      EXPECT_EQ(cells[5], "\"\"");
    } else {
      expect_same(cell_value(cells[5], form), depth / ((time - previous_time) / 60));
    }
    previous_time = time;
  }
}

struct SpreadsheetCase {
  const char* name;
  const char* answers;
};

const SpreadsheetCase spreadsheet_cases[] = {
    {"the worked example", grafico_test::worked_answers},
    {"Tubarão, 100 years, 90 minutes in steps of 7", "1\n100\n90\n7\n0\n"},
    {"a storm of zero duration: NaN", "0\n120 0 0 0\n10\n0\n10\n0\n"},
    {"infinite coefficients", "0\ninf 0 0 0\n10\n30\n10\n0\n"},
    {"tiny and negative depths", "0\n-1e-300 0 0 0\n10\n60\n10\n0\n"},
    {"30 000 steps, read in many pieces", "0\n120 0 0 0\n10\n30000\n1\n0\n"},
};

TEST(Spreadsheet, ReadsBackValueForValue) {
  for (const SpreadsheetCase& c : spreadsheet_cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    ASSERT_EQ(grafico_test::run_pluvo(folder, c.answers).status, 0);
    for (const Form& form : {portuguese, english}) {
      SCOPED_TRACE(form.name);
      grafico_test::Result result = grafico_test::run_grafico(folder, {form.option});
      ASSERT_EQ(result.status, 0) << result.err;
      ASSERT_TRUE(folder.exists("hietograma_pluvo.csv"));
      expect_spreadsheet_of(folder, folder.read("hietograma_pluvo.csv"), form);
    }
  }
}

// The English form's rows are the Portuguese ones with their two marks
// swapped for English ones, byte for byte otherwise: the same digits, quotes
// and lines; its headers are in English.
TEST(Spreadsheet, TheEnglishFormHasTheSameDigits) {
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder, "1\n25\n60\n7\n0\n").status, 0);
  ASSERT_EQ(grafico_test::run_grafico(folder, {"--csv", "--nome=pt"}).status, 0);
  ASSERT_EQ(grafico_test::run_grafico(folder, {"--planilha=en", "--nome=en"}).status, 0);
  std::string portuguese_rows = folder.read("pt.csv");
  std::string translated = portuguese_rows.substr(portuguese_rows.find("\r\n"));
  for (char& c : translated) {
    if (c == ',') {
      c = '.';
    } else if (c == ';') {
      c = ',';
    }
  }
  std::string english_csv = folder.read("en.csv");
  EXPECT_EQ(english_csv.substr(english_csv.find("\r\n")), translated);
  EXPECT_EQ(english_csv.substr(0, english_csv.find("\r\n")), byte_order_mark + header(english));
  EXPECT_NE(translated.find("\"7\",\"3.0993946296682444\""), std::string::npos) << translated;
}

// Every spreadsheet keeps at most 1 048 576 rows, the header one of them: a
// longer table is written whole, and said to be cut by the reader.
TEST(Spreadsheet, ALongerTableThanASpreadsheetHoldsIsSaidSo) {
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder, "0\n120 0 0 0\n10\n1048576\n1\n0\n").status, 0);
  grafico_test::Result result = grafico_test::run_grafico(folder, {"--csv"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err,
            "pluvo-grafico: aviso: a planilha tem 1048577 linhas além do cabeçalho, e as "
            "planilhas (LibreOffice Calc, Excel) abrem no máximo 1048576 linhas: as 2 últimas, "
            "depois da linha 1048575 da tabela, ficam de fora\n");
  EXPECT_GT(folder.read("hietograma_pluvo.csv").size(), 1048577u * 20);  // written whole
  // One row past the limit.
  ASSERT_EQ(grafico_test::run_pluvo(folder, "0\n120 0 0 0\n10\n1048575\n1\n0\n").status, 0);
  result = grafico_test::run_grafico(folder, {"--planilha=en"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err,
            "pluvo-grafico: aviso: a planilha tem 1048576 linhas além do cabeçalho, e as "
            "planilhas (LibreOffice Calc, Excel) abrem no máximo 1048576 linhas: a última, "
            "depois da linha 1048575 da tabela, fica de fora\n");
  // One row fewer fits, and nothing is said.
  ASSERT_EQ(grafico_test::run_pluvo(folder, "0\n120 0 0 0\n10\n1048574\n1\n0\n").status, 0);
  result = grafico_test::run_grafico(folder, {"--csv"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // Without a spreadsheet there is nothing to cut.
  ASSERT_EQ(grafico_test::run_pluvo(folder, "0\n120 0 0 0\n10\n1048576\n1\n0\n").status, 0);
  result = grafico_test::run_grafico(folder);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
}

TEST(Spreadsheet, SpecialValuesAreWrittenAsTheResultFilesWriteThem) {
  Folder folder;
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  folder.write("pluvo.dat", grafico_test::record(0, 0) + grafico_test::record(0.5, nan) +
                                grafico_test::record(1, 1));
  folder.write("hietograma_pluvo.dat", grafico_test::record(0, 0) + grafico_test::record(10, inf) +
                                           grafico_test::record(20, -inf));
  grafico_test::Result result = grafico_test::run_grafico(folder, {"-c"});
  ASSERT_EQ(result.status, 0) << result.err;
  std::string csv = folder.read("hietograma_pluvo.csv");
  EXPECT_NE(csv.find("\r\n\"10\";\"Infinity\";\"Infinity\";\"0,5\";\"NaN\";\"Infinity\"\r\n"),
            std::string::npos)
      << csv;
  EXPECT_NE(csv.find("\r\n\"20\";\"-Infinity\";\"NaN\";\"1\";\"1\";\"-Infinity\"\r\n"),
            std::string::npos)
      << csv;
  expect_spreadsheet_of(folder, csv);
}

// With no thread to be had the tables are read record by record, to the same
// bytes. A thread's stack is as large as the stack limit, so a limit of
// 100 GB leaves no room for one (glibc; the main thread's stack grows as
// needed).
TEST(Spreadsheet, WithoutThreadsTheSameOutputs) {
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder, "0\n120 0 0 0\n10\n30000\n1\n0\n").status, 0);
  ASSERT_EQ(grafico_test::run_grafico(folder, {"-c", "--nome=com_threads"}).status, 0);
  grafico_test::Setup setup;
  setup.in_child = [] {
    struct rlimit limit;
    ::getrlimit(RLIMIT_STACK, &limit);
    limit.rlim_cur = rlim_t{100} << 30;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < limit.rlim_cur) {
      limit.rlim_cur = limit.rlim_max;
    }
    ::setrlimit(RLIMIT_STACK, &limit);
  };
  grafico_test::Result result = grafico_test::run_grafico(folder, {"-c"}, setup);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(folder.read("hietograma_pluvo.csv"), folder.read("com_threads.csv"));
  EXPECT_EQ(folder.read("hietograma_pluvo.svg"), folder.read("com_threads.svg"));
}

// ---- LibreOffice Calc as the reader ------------------------------------------

// The language is Portuguese (Brazil), 1046, as on the systems the file is
// made for; a dialog starts with the system's. The English form goes to
// English (USA), 1033.
struct CalcImport {
  const Form& form;
  const char* name;
  const char* options;  // the CSV filter's options
};

const CalcImport calc_imports[] = {
    {portuguese, "the documented command", "59,34,76,1,,1046,false,false"},
    {portuguese, "the import dialog's starting settings: comma, semicolon and tab",
     "44/59/9,34,76,1,,1046,false,false"},
    {portuguese, "those settings with special numbers detected",
     "44/59/9,34,76,1,,1046,false,true"},
    {english, "in English, the documented command", "44,34,76,1,,1033,false,false"},
    {english, "in English, the import dialog's starting settings",
     "44/59/9,34,76,1,,1033,false,false"},
};

// Every storm's spreadsheet imported by Calc under each setting: the header
// as it was written, accents and all, and every other cell a number equal to
// the value of the result files. One office for the whole group.
TEST(SpreadsheetInCalc, EveryCellTheNumberOfTheFile) {
  if (!grafico_test::have_command("soffice")) GTEST_SKIP() << "no soffice (LibreOffice) here";
  std::string python = grafico_test::python_with("uno");
  if (python.empty()) GTEST_SKIP() << "no Python with LibreOffice's uno module (python3-uno)";

  std::vector<std::unique_ptr<Folder>> folders;
  Folder work;
  std::string list;
  for (const grafico_test::SheetStorm& storm : calc_storms) {
    folders.push_back(std::make_unique<Folder>());
    const Folder& folder = *folders.back();
    ASSERT_EQ(grafico_test::run_pluvo(folder, storm.answers).status, 0) << storm.name;
    ASSERT_EQ(grafico_test::run_grafico(folder, {"--csv", "--nome=pt"}).status, 0) << storm.name;
    ASSERT_EQ(grafico_test::run_grafico(folder, {"--planilha=en", "--nome=en"}).status, 0)
        << storm.name;
    for (std::size_t i = 0; i < std::size(calc_imports); ++i) {
      const char* file = &calc_imports[i].form == &english ? "en.csv" : "pt.csv";
      list += folder.file(file) + "\t" + calc_imports[i].options + "\t" +
              folder.file("calc" + std::to_string(i)) + "\n";
    }
  }
  work.write("imports", list);
  grafico_test::Result calc =
      grafico_test::run(work, python, {CALC_CELLS_SCRIPT, work.file("imports")});
  ASSERT_EQ(calc.status, 0) << calc.err;

  for (std::size_t s = 0; s < calc_storms.size(); ++s) {
    SCOPED_TRACE(calc_storms[s].name);
    const Folder& folder = *folders[s];
    std::string curve = folder.read("pluvo.dat");
    std::string hyetograph = folder.read("hietograma_pluvo.dat");
    std::size_t rows = hyetograph.size() / 54;
    for (std::size_t i = 0; i < std::size(calc_imports); ++i) {
      SCOPED_TRACE(calc_imports[i].name);
      std::vector<std::vector<std::string>> sheet =
          sheet_cells(folder.read("calc" + std::to_string(i)));
      ASSERT_EQ(sheet.size(), rows + 1);
      std::vector<std::string> header_cells;
      for (const std::string& name : names_of(calc_imports[i].form))
        header_cells.push_back("T:" + name);
      EXPECT_EQ(sheet[0], header_cells);
      double cumulative = 0;
      double previous_time = 0;
      for (std::size_t r = 0; r < rows; ++r) {
        SCOPED_TRACE("row " + std::to_string(r + 1));
        ASSERT_EQ(sheet[r + 1].size(), 6u);
        std::string h = hyetograph.substr(r * 54, 54);
        std::string c = curve.substr(r * 54, 54);
        double time = field_value(h, 1);
        double depth = field_value(h, 27);
        cumulative += depth;
        if (r == 0) {
          EXPECT_EQ(sheet[r + 1][5], "E:");
        } else {
          expect_cell_number(sheet[r + 1][5], depth / ((time - previous_time) / 60));
        }
        previous_time = time;
        expect_cell_number(sheet[r + 1][0], time);
        expect_cell_number(sheet[r + 1][1], depth);
        expect_cell_number(sheet[r + 1][2], cumulative);
        expect_cell_number(sheet[r + 1][3], field_value(c, 1));
        expect_cell_number(sheet[r + 1][4], field_value(c, 27));
        if (::testing::Test::HasFailure()) return;  // one row tells; a thousand would drown it
      }
    }
  }
}

// The documented headless command imports the file and saves a Calc file;
// what LibreOffice saves keeps 15 significant digits (seen here through its
// CSV export, which writes the stored values, not what a cell shows), so
// that the README's warning about saved copies holds.
TEST(SpreadsheetInCalc, TheDocumentedCommandAndASavedCopyOfFifteenDigits) {
  if (!grafico_test::have_command("soffice")) GTEST_SKIP() << "no soffice (LibreOffice) here";
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder, "1\n25\n120\n5\n0\n").status, 0);
  ASSERT_EQ(grafico_test::run_grafico(folder, {"--csv"}).status, 0);
  Folder profile;
  const std::string office_profile = "-env:UserInstallation=file://" + profile.path();
  const std::string import_filter = "--infilter=CSV:59,34,76,1,,1046,false,false";
  grafico_test::Result ods =
      grafico_test::run(folder, "soffice",
                        {office_profile, "--headless", import_filter, "--convert-to", "ods",
                         "--outdir", "ods", "hietograma_pluvo.csv"});
  ASSERT_EQ(ods.status, 0) << ods.err;
  EXPECT_TRUE(folder.exists("ods/hietograma_pluvo.ods"));
  grafico_test::Result saved =
      grafico_test::run(folder, "soffice",
                        {office_profile, "--headless", import_filter, "--convert-to",
                         "csv:Text - txt - csv (StarCalc):59,34,76,1,,1046,false,false,false",
                         "--outdir", "saved", "hietograma_pluvo.csv"});
  ASSERT_EQ(saved.status, 0) << saved.err;

  std::string hyetograph = folder.read("hietograma_pluvo.dat");
  std::string curve = folder.read("pluvo.dat");
  std::vector<std::string> lines = split(folder.read("saved/hietograma_pluvo.csv"), "\n");
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::size_t rows = hyetograph.size() / 54;
  ASSERT_EQ(lines.size(), rows + 1);
  int rounded = 0;
  double cumulative = 0;
  double previous_time = 0;
  for (std::size_t r = 0; r < rows; ++r) {
    SCOPED_TRACE(lines[r + 1]);
    std::vector<std::string> cells = split(lines[r + 1], ";");
    ASSERT_EQ(cells.size(), 6u);
    std::string h = hyetograph.substr(r * 54, 54);
    std::string c = curve.substr(r * 54, 54);
    double time = field_value(h, 1);
    double depth = field_value(h, 27);
    cumulative += depth;
    std::vector<double> exact = {time, depth, cumulative, field_value(c, 1), field_value(c, 27)};
    // The first row's intensity is empty, and stays so.
    if (r > 0) exact.push_back(depth / ((time - previous_time) / 60));
    if (r == 0) {
      EXPECT_TRUE(cells[5].empty() || cells[5] == "\"\"") << cells[5];
    }
    previous_time = time;
    for (std::size_t i = 0; i < exact.size(); ++i) {
      std::string cell = cells[i];
      if (cell.size() >= 2 && cell.front() == '"') cell = cell.substr(1, cell.size() - 2);
      for (char& ch : cell) {
        if (ch == ',') ch = '.';
      }
      // At most 15 significant digits, within one unit of the 15th of the
      // value (not always the nearest such number: Calc rounds the shortest
      // digits again, so 0.82999998331069946 is saved as 0.8299999833107).
      std::string digits = cell;
      digits.erase(0, digits.find_first_not_of("-0."));
      std::size_t significant = 0;
      for (char ch : digits) significant += ch >= '0' && ch <= '9' ? 1 : 0;
      EXPECT_LE(significant, 15u) << "cell " << i << ": " << cell;
      double saved_value = std::strtod(cell.c_str(), nullptr);
      double unit =
          exact[i] == 0 ? 0 : std::pow(10.0, std::floor(std::log10(std::fabs(exact[i]))) - 14);
      EXPECT_LE(std::fabs(saved_value - exact[i]), unit)
          << "cell " << i << ": " << cell << " for " << describe(exact[i]);
      rounded += saved_value != exact[i] ? 1 : 0;
    }
  }
  EXPECT_GT(rounded, 0) << "every value survived the save: the README's warning is out of date";
}

}  // namespace
