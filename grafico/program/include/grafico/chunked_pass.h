// The one pass over both tables, in chunks of records: worker threads parse
// each chunk and lay out its spreadsheet rows and SWMM lines, while the calling thread reads
// the files, hands the rows in their order to the summary and the other
// sinks of the pass (pass_results.h) and writes the spreadsheet in its
// order. A fixed number of chunks is ever held, so memory does not depend
// on the length of the tables.
#pragma once

#include <cstdint>

#include "grafico/pass_results.h"
#include "grafico/rows_read.h"
#include "grafico/table_file.h"

namespace grafico {

/// Reads `rows` whole records from each of the two opened files, wherever
/// their own reading stands, into `results` (the spreadsheet's rows written
/// to its file when there is one), telling `rows_read` (when given) the rows
/// summed so far. Returns false as soon as a record does not read, a file
/// holds fewer bytes than that or no threads can be started: the caller then
/// reads the tables again one record at a time, from fresh results, to say
/// which line is wrong and how.
bool read_tables_in_chunks(const TableFile& curve, const TableFile& hyetograph, std::uint64_t rows,
                           PassResults& results, RowsRead rows_read = nullptr);

}  // namespace grafico
