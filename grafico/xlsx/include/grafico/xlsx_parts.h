// The table as an .xlsx workbook, written here rather than through a
// library: Debian's libxlsxwriter exists for the native build alone, and the
// Windows and WebAssembly builds must give the same bytes. A workbook of one
// sheet needs four small fixed parts and the sheet, in a stored zip
// (stored_zip.h). The header row is text in the spreadsheet's language; every
// other cell is a number with the fewest digits that give back the very
// value (spreadsheet_cell.h), so that no reader's locale is asked to parse
// anything; the first row's intensity, which has no interval, is empty.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "grafico/record_parser.h"
#include "grafico/spreadsheet.h"

namespace grafico {

/// The sheet's part, the last of the archive.
inline constexpr const char* xlsx_sheet_part = "xl/worksheets/sheet1.xml";

/// The workbook's other parts, names and bytes, in the archive's order.
std::vector<std::pair<std::string, std::string>> xlsx_fixed_parts(SpreadsheetForm form);

/// The sheet's part up to its header row, included.
std::string xlsx_sheet_head(SpreadsheetForm form);

/// The sheet's row `row` (2 for the table's first) appended to `out`: the
/// same cells as the CSV's row, and the interval's intensity when it has one.
void append_xlsx_row(std::string& out, std::uint64_t row, const Row& curve, const Row& hyetograph,
                     double cumulative, std::optional<double> intensity);

/// The sheet's part after its last row.
std::string xlsx_sheet_tail();

}  // namespace grafico
