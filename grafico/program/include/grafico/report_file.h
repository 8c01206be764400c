// The report of a run, `--relatorio`: its table takes the rows of both
// tables once more, record by record (its memory is bounded, so is the
// pass's), and its document is made from what the run made of them.
#pragma once

#include <string>

#include "grafico/command_line.h"
#include "grafico/storm_summary.h"

namespace grafico {

/// The report's document, from tables that have read whole already, the
/// run's summary and its figure. On a failure to read them again returns
/// false with a one-line Portuguese reason in `problem`.
bool make_report(const Options& options, const StormSummary& summary, const std::string& figure,
                 std::string& document, std::string& problem);

}  // namespace grafico
