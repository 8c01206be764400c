// The two result files: the dimensionless curve and the design hyetograph.
#pragma once

#include <cstddef>
#include <string>

#include "storm/huff_tables.h"

namespace storm {

/// The names of the two result files, in the working directory.
inline constexpr const char* curve_file_name = "pluvo.dat";
inline constexpr const char* hyetograph_file_name = "hietograma_pluvo.dat";

/// Told the rows written so far, of both files, and the rows of both.
using RowsWritten = void (*)(std::size_t written, std::size_t total);

/// Writes `pluvo.dat` (unit 11) and `hietograma_pluvo.dat` (unit 10) in the
/// working directory, one record of two reals per table row; `progress`, when
/// given, hears of every block of rows and of the end of each file.
void write_result_files(const HuffTables& tables, RowsWritten progress = nullptr);

/// The text of a table as its result file holds it, one record of two reals
/// a row, for a caller that writes the files itself (the study program).
std::string table_text(const Row* rows, std::size_t count);

}  // namespace storm
