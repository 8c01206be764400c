// The table as a spreadsheet in Portuguese: UTF-8 with a byte-order mark so
// that the accents open right, CR LF line ends, a header row, then every
// field in double quotes, split by ';', numbers with a decimal comma.
//
// The quotes keep a field whole whatever separators the reader ticks:
// LibreOffice's import dialog starts with comma, semicolon and tab, and a
// decimal comma outside quotes would split each number in two. A quoted
// field is still read as a number. The cells are in spreadsheet_cell.h: the
// fewest digits that give back the very value.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "grafico/record_parser.h"
#include "grafico/spreadsheet_cell.h"

namespace grafico {

/// Portuguese, or English: ',' between the fields and a decimal point, for
/// spreadsheets set to a language that reads the point (the same digits,
/// the same quotes).
enum class SpreadsheetForm { portuguese, english };

/// The byte-order mark and the header row.
std::string spreadsheet_header(SpreadsheetForm form = SpreadsheetForm::portuguese);

/// One row appended to `out`: time (min), depth of the step (mm),
/// cumulative depth (mm), fraction of the duration, fraction of the depth,
/// from a row of each result file and the running sum of the depths. A long
/// table reuses `out` from row to row, so that no row allocates.
void append_spreadsheet_row(std::string& out, const Row& curve, const Row& hyetograph,
                            double cumulative, SpreadsheetForm form = SpreadsheetForm::portuguese);

/// The long form of several tables in one sheet (a study): `leading`
/// columns before the table's own, named in the header and given each row's
/// values (the storm's return period and duration).
std::string spreadsheet_header(SpreadsheetForm form, std::span<const std::string_view> leading);
void append_spreadsheet_row(std::string& out, std::span<const double> leading, const Row& curve,
                            const Row& hyetograph, double cumulative, SpreadsheetForm form);

/// Every spreadsheet keeps at most this many rows, the header one of them
/// (LibreOffice Calc, Excel), and drops the rest of a longer file.
inline constexpr std::uint64_t spreadsheet_row_limit = 1048576;

/// For a table of `table_rows` rows that the spreadsheet cannot hold, a
/// one-sentence Portuguese warning with how many rows are cut and from
/// where; empty otherwise.
std::string spreadsheet_rows_warning(std::uint64_t table_rows);

/// The longest row: five quoted cells, the four ';' and CR LF.
inline constexpr std::size_t spreadsheet_row_capacity = 5 * (cell_capacity + 2) + 6;

/// The same row written at `out`, which has room for
/// `spreadsheet_row_capacity` bytes; returns its length.
std::size_t write_spreadsheet_row(char* out, const Row& curve, const Row& hyetograph,
                                  double cumulative,
                                  SpreadsheetForm form = SpreadsheetForm::portuguese);

}  // namespace grafico
