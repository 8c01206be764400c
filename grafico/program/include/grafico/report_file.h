// The report of a run, `--relatorio`: its table is fed by the one pass over
// the tables (its memory is bounded, so is the pass's), and its document is
// made from what the run made of them.
#pragma once

#include <string>

#include "grafico/command_line.h"
#include "grafico/drawn_figure.h"
#include "grafico/report_table.h"
#include "grafico/storm_summary.h"

namespace grafico {

/// The report's document, from the pass's table of the tables, the run's
/// summary and its figure; `picture`, a PNG of the figure, in its place
/// unless empty.
std::string report_document(const Options& options, const StormSummary& summary,
                            const ReportTable& table, const DrawnFigure& figure,
                            const std::string& picture);

}  // namespace grafico
