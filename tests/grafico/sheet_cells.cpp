/*
 * Shared helpers for tests that compare spreadsheet cells with binary64 values. Text is cut into
 * rows and cells by sheet_cells, which runs split first on newlines and then on tabs;
 * expect_cell_number then judges one cell by its "T:" or "V:" prefix. Fixed-width records take
 * another path, through field_value into value_of. Failures are reported through GoogleTest, so
 * the checking helpers belong inside a running test.
 */
#include "grafico_test/sheet_cells.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "grafico_test/program_runner.h"
#include "support/doubles.h"

namespace grafico_test {

const std::vector<std::string> portuguese_headers = {
    "Tempo (min)",       "Altura do intervalo (mm)", "Altura acumulada (mm)",
    "Fração da duração", "Fração da precipitação",   "Intensidade (mm/h)"};
const std::vector<std::string> english_headers = {
    "Time (min)",           "Interval depth (mm)", "Cumulative depth (mm)",
    "Fraction of duration", "Fraction of depth",   "Intensity (mm/h)"};

const std::vector<SheetStorm> calc_storms = {
    {"the worked example", worked_answers},
    {"Tubarão, 25 years, 120 minutes in steps of 5", "1\n25\n120\n5\n0\n"},
    {"60 minutes in steps of 7", "1\n25\n60\n7\n0\n"},
    {"1440 minutes in steps of 1", "1\n25\n1440\n1\n0\n"},
    {"tiny and negative depths", "0\n-1e-300 0 0 0\n10\n60\n10\n0\n"},
    {"depths of 10^-9 mm, long plain decimals", "0\n1e-8 0 0 0\n10\n60\n10\n0\n"},
    {"depths of 10^20 mm", "0\n1e20 0 0 0\n10\n60\n10\n0\n"},
};

// The three special names are matched first; all other text must be consumed whole by from_chars,
// so "1.5x" fails on the end pointer. These checks do not stop the test, and a value is still
// returned.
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

// Padding is trimmed because from_chars skips no leading spaces. The 25 characters starting at the
// offset must hold at least one non-space.
double field_value(const std::string& record, std::size_t at) {
  std::string field = record.substr(at, 25);
  std::size_t first = field.find_first_not_of(' ');
  std::size_t last = field.find_last_not_of(' ');
  return value_of(field.substr(first, last - first + 1));
}

// Empty parts are kept, so "a,,b" split on "," gives "a", "" and "b", and empty text gives one
// empty part. The separator must not be empty, or the search would never advance.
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

// Dropping empty lines also removes the empty part after a final newline, so row indexes count
// only non-empty lines.
std::vector<std::vector<std::string>> sheet_cells(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : split(text, "\n")) {
    if (!line.empty()) rows.push_back(split(line, "\t"));
  }
  return rows;
}

void expect_cell_number(const std::string& cell, double expected) {
  using support::bits_of;
  using support::describe;
  if (std::isnan(expected)) {
    EXPECT_EQ(cell, "T:NaN");
    return;
  }
  if (std::isinf(expected)) {
    EXPECT_EQ(cell, expected > 0 ? "T:Infinity" : "T:-Infinity");
    return;
  }
  // A fatal failure here leaves only this helper; the calling test carries on.
  ASSERT_EQ(cell.rfind("V:", 0), 0u) << cell << " for " << describe(expected);
  double value = std::strtod(cell.c_str() + 2, nullptr);
  if (expected == 0) {
    EXPECT_EQ(value, 0) << cell;  // the sign of a zero is the reader's
  } else {
    // Comparing bits demands the exact double, with no rounding tolerance.
    EXPECT_EQ(bits_of(value), bits_of(expected)) << describe(value) << " vs " << describe(expected);
  }
}

// Returns the first interpreter whose import exits with status 0, or an empty string when neither
// does.
std::string python_with(const std::string& module) {
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    std::string command = std::string(python) + " -c 'import " + module + "' > /dev/null 2>&1";
    if (std::system(command.c_str()) == 0) return python;
  }
  return "";
}

}  // namespace grafico_test
