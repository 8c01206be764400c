// The one pass over both tables: every row into the storm's summary and,
// when one was asked for, into the spreadsheet. Where there are threads the
// tables are read in chunks (chunked_pass.h) and, should a record not read,
// once more record by record to name it; where there are none (WebAssembly)
// the build reads them record by record from the start.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "grafico/replacing_file.h"
#include "grafico/rows_read.h"
#include "grafico/spreadsheet.h"
#include "grafico/storm_summary.h"
#include "grafico/table_file.h"

namespace grafico {

struct PassResults {
  explicit PassResults(std::uint64_t rows) : accumulator(rows) {}
  StormAccumulator accumulator;
  std::unique_ptr<ReplacingFile> spreadsheet;  // null when none was asked for
  SpreadsheetForm spreadsheet_form = SpreadsheetForm::portuguese;
};

/// Makes `results` fresh, the spreadsheet's temporary file created and its
/// header written; false with `problem` set when it cannot be created.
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
