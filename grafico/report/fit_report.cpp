/*
 * Renders a fit's report as one HTML string. The shared pieces give the page's opening, facts,
 * figure and closing, while the words and rounded numbers of the tables come ready from
 * fit_report_words; this code only wraps them in markup. Text taken from the content passes
 * through html_text, here or in those pieces.
 */
#include "grafico/fit_report.h"

#include "grafico/markup_text.h"
#include "grafico/report_wording.h"
#include "report_parts.h"

namespace grafico {

namespace {

constexpr const char* fit_style = R"(table.ajuste { width: 100%; margin: 3mm 0; }
table.ajuste th, table.ajuste td { text-align: right; font-variant-numeric: tabular-nums; }
table.ajuste thead th { border-bottom: 0.4mm solid #1a1a1a; }
h2 { margin: 4mm 0 1mm; }
)";

// One table of the cells: a row a duration, a column a return period.
void put_cells(std::string& out, const FitTableWords& words) {
  out +=
      "<table class=\"ajuste\">\n<caption>" + html_text(words.caption) + "</caption>\n<thead><tr>";
  for (const std::string& column : words.columns) {
    out += "<th scope=\"col\">" + html_text(column) + "</th>";
  }
  out += "</tr></thead>\n<tbody>\n";
  for (const auto& [duration, cells] : words.rows) {
    out += "<tr><th scope=\"row\">" + html_text(duration) + "</th>";
    // Cells are not counted against the columns: a row lines up with its headings only if it holds
    // one value a return period.
    for (const std::string& cell : cells) out += "<td>" + html_text(cell) + "</td>";
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n";
}

}  // namespace

std::string fit_report_html(const FitReportContent& content) {
  std::string out =
      report_opening(content.generator, content.title, content.identity_line, fit_style) +
      "<main>\n<table class=\"dados\">\n";
  for (const auto& [label, text] : content.facts) put_fact(out, label, text);
  out += "</table>\n";
  put_figure(out, content.figure, content.figure_alt);
  // The tables print in the order fit_report_words lists them.
  for (const FitTableWords& table : fit_report_words(content).tables) put_cells(out, table);
  out += "</main>\n" + report_closing(content.generator);
  return out;
}

}  // namespace grafico
