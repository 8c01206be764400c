// The two result files: the dimensionless curve and the design hyetograph.
#pragma once

#include "storm/huff_tables.h"

namespace storm {

/// Writes `pluvo.dat` (unit 11) and `hietograma_pluvo.dat` (unit 10) in the
/// working directory, one record of two reals per table row.
void write_result_files(const HuffTables& tables);

}  // namespace storm
