// Where there are no threads (a WebAssembly module), the tables are read
// once, record by record.
#include "grafico/table_pass.h"

namespace grafico {

bool read_tables(TableFile& curve, TableFile& hyetograph, PassResults& results,
                 const StartResults& start, std::string& problem, RowsRead rows_read) {
  return start(results, problem) &&
         read_tables_record_by_record(curve, hyetograph, results, problem, rows_read);
}

}  // namespace grafico
