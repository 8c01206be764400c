// What the spreadsheet tests share: the result files' values read back from
// their records, and the cells of a sheet as calc_cells.py and xlsx_cells.py
// write them ("V:" and a hexadecimal number, "T:" and a text, "E:").
#pragma once

#include <string>
#include <vector>

namespace grafico_test {

/// The headers of each quantity, with its units, as the issue of the
/// spreadsheets names them: in Portuguese, and in English.
extern const std::vector<std::string> portuguese_headers;
extern const std::vector<std::string> english_headers;

/// The storms Calc opens in the spreadsheet tests: plain ones, a long one,
/// and depths at the ends of the plain decimals.
struct SheetStorm {
  const char* name;
  const char* answers;
};
extern const std::vector<SheetStorm> calc_storms;

/// A number text for from_chars, or "NaN", "Infinity", "-Infinity".
double value_of(std::string text);

/// The number of a result file's record, in the field at `at` (1 or 27).
double field_value(const std::string& record, std::size_t at);

std::vector<std::string> split(const std::string& text, const std::string& separator);

/// A written sheet: one row a line, cells split by tabs.
std::vector<std::vector<std::string>> sheet_cells(const std::string& text);

/// A cell holds `expected`: a number equal to it (a zero of either sign),
/// or for NaN and the infinities their text, as the CSV writes them.
void expect_cell_number(const std::string& cell, double expected);

/// A Python that imports `module` (the system's first), or empty.
std::string python_with(const std::string& module);

}  // namespace grafico_test
