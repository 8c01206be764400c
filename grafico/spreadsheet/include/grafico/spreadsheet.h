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

#include <string>

#include "grafico/record_parser.h"
#include "grafico/spreadsheet_cell.h"

namespace grafico {

/// The byte-order mark and the header row.
std::string spreadsheet_header();

/// One row appended to `out`: time (min), depth of the step (mm),
/// cumulative depth (mm), fraction of the duration, fraction of the depth,
/// from a row of each result file and the running sum of the depths. A long
/// table reuses `out` from row to row, so that no row allocates.
void append_spreadsheet_row(std::string& out, const Row& curve, const Row& hyetograph,
                            double cumulative);

/// The longest row: five quoted cells, the four ';' and CR LF.
inline constexpr std::size_t spreadsheet_row_capacity = 5 * (cell_capacity + 2) + 6;

/// The same row written at `out`, which has room for
/// `spreadsheet_row_capacity` bytes; returns its length.
std::size_t write_spreadsheet_row(char* out, const Row& curve, const Row& hyetograph,
                                  double cumulative);

}  // namespace grafico
