/*
 * Gathers the options, the storm's summary and the drawn figure into one ReportContent, from which
 * report_html makes the report's text together with the table; writing it to disk is left to the
 * caller.
 */
#include "grafico/report_file.h"

#include "grafico/report_html.h"
#include "grafico/svg_figure.h"

namespace grafico {

std::string report_document(const Options& options, const StormSummary& summary,
                            const ReportTable& table, const DrawnFigure& figure,
                            const std::string& picture) {
  ReportContent content;
  content.title = options.title.empty() ? default_title : options.title;
  content.identity_line = identity_line(summary);
  content.design = design_values(summary);
  content.facts = options.report_facts;
  content.curve_name = options.curve;
  content.hyetograph_name = options.hyetograph;
  content.warning = totals_warning(summary);
  content.figure = {figure.svg, figure.size.width, figure.size.height, picture};
  content.generator = version_text();
  // Drops one line break from the end; back() needs a text that is not empty.
  if (!content.generator.empty() && content.generator.back() == '\n') content.generator.pop_back();
  return report_html(content, table);
}

}  // namespace grafico
