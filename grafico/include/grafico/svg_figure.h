// The figure of a design hyetograph as an SVG document: the bars and the
// cumulative line on top, the dimensionless mass curve below, the numbers a
// reader looks for first, and notes on grouping and on missing values.
#pragma once

#include <string>

#include "grafico/storm_summary.h"

namespace grafico {

struct FigureSources {
  std::string curve_name;       // as the user gave it, shown in the figure
  std::string hyetograph_name;
  std::string title;            // empty: the default title
};

/// The whole document, UTF-8. Its size is bounded by the number of bars,
/// not by the number of rows.
std::string svg_figure(const StormSummary& summary, const FigureSources& sources);

}  // namespace grafico
