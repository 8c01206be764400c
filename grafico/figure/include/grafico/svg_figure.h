// The figure of a design hyetograph as an SVG document: which storm it is,
// the bars and the cumulative line on top, the dimensionless mass curve
// below, the numbers a reader looks for first, and notes on grouping, on a
// table that does not end at its duration and on missing values. The words
// come from figure_words; this draws them.
#pragma once

#include <string>
#include <vector>

#include "grafico/drawn_figure.h"
#include "grafico/figure_wording.h"
#include "grafico/storm_summary.h"

namespace grafico {

/// The document's size is bounded by the number of bars, not by the number
/// of rows.
DrawnFigure draw_figure(const StormSummary& summary, const FigureSources& sources);
std::string svg_figure(const StormSummary& summary, const FigureSources& sources);

}  // namespace grafico
