// The one pass over both tables: every row into the storm's summary and,
// when they were asked for, into the spreadsheet, the report's table and the
// SWMM block's series. Where there are threads the tables are read in
// chunks (chunked_pass.h) and, should a record not read, once more record by
// record to name it; where there are none (WebAssembly) the build reads them
// record by record from the start.
#pragma once

#include <functional>
#include <string>

#include "grafico/pass_results.h"
#include "grafico/rows_read.h"
#include "grafico/table_file.h"

namespace grafico {

/// Makes `results` fresh: the spreadsheet's temporary file created and its
/// header written, the report's table and the SWMM block's series empty;
/// false with `problem` set when the spreadsheet cannot be created.
using StartResults = std::function<bool(PassResults& results, std::string& problem)>;

/// Both files hold whole records only (a cut last record shows otherwise).
bool whole_records(const TableFile& curve, const TableFile& hyetograph);

/// Reads every row of both opened tables into `results`, started by
/// `start`, telling `rows_read` (when given) how far it is. False with
/// `problem` naming the file, the line and the fault.
bool read_tables(TableFile& curve, TableFile& hyetograph, PassResults& results,
                 const StartResults& start, std::string& problem, RowsRead rows_read = nullptr);

/// Both tables in step, one record of each at a time, from where they are.
bool read_tables_record_by_record(TableFile& curve, TableFile& hyetograph, PassResults& results,
                                  std::string& problem, RowsRead rows_read = nullptr);

}  // namespace grafico
