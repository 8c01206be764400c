// The tables read in chunks by worker threads, and again record by record
// only when a record does not read (or no thread could be started).
#include <algorithm>

#include "grafico/chunked_pass.h"
#include "grafico/table_pass.h"

namespace grafico {

bool read_tables(TableFile& curve, TableFile& hyetograph, PassResults& results,
                 const StartResults& start, std::string& problem, RowsRead rows_read) {
  if (!start(results, problem)) return false;
  // A cut last record is named by the record-by-record reading alone.
  if (!whole_records(curve, hyetograph)) {
    return read_tables_record_by_record(curve, hyetograph, results, problem, rows_read);
  }
  std::uint64_t rows = std::max(curve.row_count(), hyetograph.row_count());
  if (read_tables_in_chunks(curve, hyetograph, rows, results, rows_read)) {
    return true;
  }
  // Something is wrong with the tables: read them one record at a time,
  // which names the line and the fault, with the results started over.
  return start(results, problem) &&
         read_tables_record_by_record(curve, hyetograph, results, problem, rows_read);
}

}  // namespace grafico
