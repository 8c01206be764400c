// The two result files: the dimensionless curve and the design hyetograph.
#pragma once

#include <cstddef>
#include <string>

#include "storm/huff_tables.h"

namespace storm {

/// Told the rows written so far, of both files, and the rows of both.
using RowsWritten = void (*)(std::size_t written, std::size_t total);

/// Writes the curve's file (unit 11) and the hyetograph's (unit 10), named
/// by the record layout, in the working directory, one record of two reals per table row;
/// `progress`, when given, hears of every block of rows and of the end of each file.
void write_result_files(const HuffTables& tables, RowsWritten progress = nullptr);

/// The text of a table as its result file holds it, one record of two reals
/// a row, for a caller that writes the files itself (the study program).
std::string table_text(const Row* rows, std::size_t count);

}  // namespace storm
