// The intensity table a source prints, as --ajustar reads it: a first row
// with a label and the return periods (years), then one row a duration, its
// first value the duration (minutes) and then the intensities (mm/h).
// Columns are separated by ';', tabs or blanks, and the comma is a decimal
// mark, as in every number of the program.
#pragma once

#include <string>
#include <string_view>

#include "hydrology/idf_fit.h"

namespace estudo {

struct ReadTable {
  bool read = false;
  std::string problem;  // Portuguese, naming the line, when not read
  hydrology::IntensityTable table;
};

/// Reads the table's text. Blank lines and lines that begin with '#' are
/// skipped. A file whose columns are separated by commas alone is refused
/// with a message saying so (the comma is the decimal mark here).
ReadTable read_intensity_table(std::string_view text);

}  // namespace estudo
