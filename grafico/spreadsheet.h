// The table as a spreadsheet in Portuguese: columns split by ';', decimal
// comma, a header row, UTF-8 with a byte-order mark so that the accents
// open right, CR LF line ends.
//
// Cells keep every value exactly: 17 significant digits, trailing zeros
// dropped; NaN and the infinities are written as the result files write them,
// "NaN", "Infinity" and "-Infinity", which a spreadsheet shows as text.
#pragma once

#include <string>

namespace grafico {

/// The byte-order mark and the header row.
std::string spreadsheet_header();

/// One row: time (min), depth of the step (mm), cumulative depth (mm),
/// fraction of the duration, fraction of the depth.
std::string spreadsheet_row(double time, double depth, double cumulative, double time_fraction,
                            double depth_fraction);

/// The same row appended to `out`, which a long table reuses from row to
/// row so that no row allocates.
void append_spreadsheet_row(std::string& out, double time, double depth, double cumulative,
                            double time_fraction, double depth_fraction);

}  // namespace grafico
