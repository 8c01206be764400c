#include "grafico/report_file.h"

#include <cstdint>

#include "grafico/record_parser.h"
#include "grafico/report_html.h"
#include "grafico/report_table.h"
#include "grafico/svg_figure.h"
#include "grafico/table_file.h"

namespace grafico {

namespace {

bool read_report_table(const Options& options, ReportTable& table, std::string& problem) {
  TableFile curve;
  TableFile hyetograph;
  if (!curve.open(options.curve, problem) || !hyetograph.open(options.hyetograph, problem)) {
    return false;
  }
  for (std::uintmax_t line = 1; line <= curve.row_count(); ++line) {
    Row curve_row;
    Row hyetograph_row;
    if (!curve.next(curve_row, problem) || !hyetograph.next(hyetograph_row, problem)) return false;
    table.add({curve_row.first, curve_row.second, hyetograph_row.first, hyetograph_row.second});
  }
  return true;
}

}  // namespace

bool make_report(const Options& options, const StormSummary& summary, const std::string& figure,
                 std::string& document, std::string& problem) {
  ReportTable table;
  if (!read_report_table(options, table, problem)) return false;
  ReportContent content;
  content.title = options.title.empty() ? default_title : options.title;
  content.identity_line = identity_line(summary);
  content.facts = options.report_facts;
  content.curve_name = options.curve;
  content.hyetograph_name = options.hyetograph;
  content.warning = totals_warning(summary);
  content.figure_svg = figure;
  content.generator = version_text();
  if (!content.generator.empty() && content.generator.back() == '\n') content.generator.pop_back();
  document = report_html(content, table);
  return true;
}

}  // namespace grafico
