// The spreadsheet of the built programs, read back value for value against
// the result files.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "grafico/bits.h"
#include "grafico/program_runner.h"

namespace {

using grafico_test::bits_of;
using grafico_test::Folder;
using grafico_test::hex_of;

constexpr const char* byte_order_mark = "\xEF\xBB\xBF";
constexpr const char* header =
    "Tempo (min);Altura do passo (mm);Altura acumulada (mm);Fração da duração;"
    "Fração da precipitação";

// A value text: a number for from_chars, or a special value's name.
double value_of(std::string text) {
  if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (text == "Infinity") return std::numeric_limits<double>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(error, std::errc()) << text;
  EXPECT_EQ(end, text.data() + text.size()) << text;
  return value;
}

// A spreadsheet cell, its decimal comma made a point again.
double cell_value(std::string cell) {
  EXPECT_EQ(cell.find('.'), std::string::npos) << cell;
  for (char& c : cell) {
    if (c == ',') c = '.';
  }
  return value_of(cell);
}

// A result-file field: blanks around the number text.
double field_value(const std::string& record, std::size_t at) {
  std::string field = record.substr(at, 25);
  std::size_t first = field.find_first_not_of(' ');
  std::size_t last = field.find_last_not_of(' ');
  return value_of(field.substr(first, last - first + 1));
}

std::vector<std::string> split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  for (std::size_t next; (next = text.find(separator, at)) != std::string::npos;
       at = next + separator.size()) {
    parts.push_back(text.substr(at, next - at));
  }
  parts.push_back(text.substr(at));
  return parts;
}

void expect_same(double actual, double expected) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << hex_of(actual);
  } else {
    EXPECT_EQ(bits_of(actual), bits_of(expected)) << hex_of(actual) << " vs " << hex_of(expected);
  }
}

// Each row holds the hyetograph's time and depth, their running sum, and the
// curve's two fractions, bit for bit.
void expect_spreadsheet_of(const Folder& folder, const std::string& csv) {
  ASSERT_EQ(csv.rfind(byte_order_mark, 0), 0u);
  ASSERT_GE(csv.size(), 2u);
  ASSERT_EQ(csv.substr(csv.size() - 2), "\r\n");
  std::vector<std::string> lines = split(csv.substr(3, csv.size() - 5), "\r\n");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], header);
  std::string curve = folder.read("pluvo.dat");
  std::string hyetograph = folder.read("hietograma_pluvo.dat");
  std::size_t rows = hyetograph.size() / 54;
  ASSERT_EQ(lines.size(), rows + 1);
  double cumulative = 0;
  for (std::size_t r = 0; r < rows; ++r) {
    SCOPED_TRACE("row " + std::to_string(r + 1) + ": " + lines[r + 1]);
    std::vector<std::string> cells = split(lines[r + 1], ";");
    ASSERT_EQ(cells.size(), 5u);
    std::string h = hyetograph.substr(r * 54, 54);
    std::string c = curve.substr(r * 54, 54);
    double depth = field_value(h, 27);
    cumulative += depth;
    expect_same(cell_value(cells[0]), field_value(h, 1));
    expect_same(cell_value(cells[1]), depth);
    expect_same(cell_value(cells[2]), cumulative);
    expect_same(cell_value(cells[3]), field_value(c, 1));
    expect_same(cell_value(cells[4]), field_value(c, 27));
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
    grafico_test::Result result = grafico_test::run_grafico(folder, {"--csv"});
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_TRUE(folder.exists("hietograma_pluvo.csv"));
    expect_spreadsheet_of(folder, folder.read("hietograma_pluvo.csv"));
  }
}

TEST(Spreadsheet, SpecialValuesAreWrittenAsTheResultFilesWriteThem) {
  Folder folder;
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  folder.write("pluvo.dat", grafico_test::record(0, 0) + grafico_test::record(0.5, nan) +
                                grafico_test::record(1, 1));
  folder.write("hietograma_pluvo.dat", grafico_test::record(0, 0) +
                                           grafico_test::record(10, inf) +
                                           grafico_test::record(20, -inf));
  grafico_test::Result result = grafico_test::run_grafico(folder, {"-c"});
  ASSERT_EQ(result.status, 0) << result.err;
  std::string csv = folder.read("hietograma_pluvo.csv");
  EXPECT_NE(csv.find("\r\n10,000000000000000;Infinity;Infinity;0,50000000000000000;NaN\r\n"),
            std::string::npos)
      << csv;
  EXPECT_NE(csv.find("\r\n20,000000000000000;-Infinity;NaN;1,0000000000000000;"
                     "1,0000000000000000\r\n"),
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

}  // namespace
