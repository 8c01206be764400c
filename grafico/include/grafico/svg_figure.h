// The figure of a design hyetograph as an SVG document: which storm it is,
// the bars and the cumulative line on top, the dimensionless mass curve
// below, the numbers a reader looks for first, and notes on grouping, on a
// table that does not end at its duration and on missing values.
#pragma once

#include <string>

#include "grafico/storm_summary.h"

namespace grafico {

struct FigureSources {
  std::string curve_name;       // as the user gave it, shown in the figure
  std::string hyetograph_name;
  std::string title;            // empty: the default title
};

/// The title when the user gives none.
inline constexpr const char* default_title = "Hietograma de projeto";

/// The whole document, UTF-8. Its size is bounded by the number of bars,
/// not by the number of rows.
std::string svg_figure(const StormSummary& summary, const FigureSources& sources);

/// The storm's identity in one line, as the figure's subtitle and its
/// description give it: duration, design depth, intervals, peak intensity.
std::string identity_line(const StormSummary& summary);

}  // namespace grafico
