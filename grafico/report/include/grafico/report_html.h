// The report of a storm as one HTML file that holds everything it shows:
// which storm it is, the design intensity and depth (rounded, and the
// program's 17 digits), the figure inline, and the table of its intervals,
// whole or its first and last rows with the count and place of the others.
// A browser prints it to A4 with the table's header on every page;
// LibreOffice Writer and Word open it as a document (the figure is an image
// of its own data, which they take, where an inline <svg> they do not).
// Its content is one element, `div.relatorio`, that carries its look: a page
// can show it in a shadow tree of its own, with the same stylesheet.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "grafico/design_values.h"
#include "grafico/report_figure.h"
#include "grafico/report_table.h"

namespace grafico {

struct ReportContent {
  std::string title;          // the figure's title
  std::string identity_line;  // the storm in one line, as the figure says it
  DesignValues design;        // the summary's, printed as they are
  /// What the caller knows beyond the tables (the page: the place, the
  /// coefficients, the return period), as label and text; its parts between
  /// ", " are each kept on one line. A label is shown once: the report's own
  /// rows (Duração, Intervalos, ...) win over a fact of the same label, and
  /// of two facts the first.
  std::vector<std::pair<std::string, std::string>> facts;
  std::string curve_name;  // the files read, as the user named them
  std::string hyetograph_name;
  std::string warning;  // a table that does not end at its duration
  ReportFigure figure;
  std::string generator;  // "pluvo-grafico 1.0.0"
};

/// The whole document, UTF-8.
std::string report_html(const ReportContent& content, const ReportTable& table);

}  // namespace grafico
