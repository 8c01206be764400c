#include "grafico/fit_report.h"

#include "grafico/markup_text.h"
#include "grafico/report_number.h"
#include "report_parts.h"

namespace grafico {

namespace {

constexpr const char* fit_style = R"(table.ajuste { width: 100%; margin: 3mm 0; }
table.ajuste th, table.ajuste td { text-align: right; font-variant-numeric: tabular-nums; }
table.ajuste thead th { border-bottom: 0.4mm solid #1a1a1a; }
h2 { font-size: 13pt; margin: 4mm 0 1mm; }
)";

// One table of the cells: a row a duration, a column a return period.
void put_cells(std::string& out, const FitReportContent& content, const std::string& caption,
               std::vector<double> FitReportRow::*values, double scale, int decimals) {
  out += "<table class=\"ajuste\">\n<caption>" + html_text(caption) +
         "</caption>\n<thead><tr><th scope=\"col\">Duração (min)</th>";
  for (const std::string& years : content.return_periods) {
    out += "<th scope=\"col\">T = " + html_text(years) + " anos</th>";
  }
  out += "</tr></thead>\n<tbody>\n";
  for (const FitReportRow& row : content.rows) {
    out += "<tr><th scope=\"row\">" + html_text(row.duration) + "</th>";
    for (double value : row.*values)
      out += "<td>" + fixed_decimals(value * scale, decimals) + "</td>";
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
  put_figure(out, content.figure_svg, content.figure_alt);
  put_cells(out, content, "Intensidades da tabela (mm/h)", &FitReportRow::printed, 1, 2);
  put_cells(out, content, "Intensidades do ajuste (mm/h)", &FitReportRow::fitted, 1, 2);
  put_cells(out, content, "Erro relativo, (ajustada − impressa) / impressa (%)",
            &FitReportRow::errors, 100, 2);
  out += "</main>\n" + report_closing(content.generator);
  return out;
}

}  // namespace grafico
