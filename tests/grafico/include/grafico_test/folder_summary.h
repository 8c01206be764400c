// The summary a figure is drawn from, read back from the result files in a
// folder with the record parser.
#pragma once

#include "grafico/storm_summary.h"
#include "grafico_test/program_runner.h"

namespace grafico_test {

/// The summary of `pluvo.dat` and `hietograma_pluvo.dat` in `folder`; a
/// record that does not read is a test failure.
grafico::StormSummary summary_of_files(const Folder& folder);

}  // namespace grafico_test
