// The table as a spreadsheet in Portuguese: columns split by ';', decimal
// comma, a header row, UTF-8 with a byte-order mark so that the accents
// open right, CR LF line ends.
//
// Cells keep every value exactly, in 17 significant digits (the layout is
// in spreadsheet_cell.h); NaN and the infinities are written as the result
// files write them, "NaN", "Infinity" and "-Infinity", which a spreadsheet
// shows as text.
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

/// The longest row: five cells, the four ';' and CR LF.
inline constexpr std::size_t spreadsheet_row_capacity = 5 * cell_capacity + 6;

/// The same row written at `out`, which has room for
/// `spreadsheet_row_capacity` bytes; returns its length.
std::size_t write_spreadsheet_row(char* out, const Row& curve, const Row& hyetograph,
                                  double cumulative);

}  // namespace grafico
