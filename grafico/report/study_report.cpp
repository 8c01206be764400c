#include "grafico/study_report.h"

#include "grafico/markup_text.h"
#include "grafico/report_number.h"
#include "report_parts.h"

namespace grafico {

namespace {

// Each storm starts a page, and its table another; the summary stays with
// the study's data on the first.
constexpr const char* study_style = R"(h2 { font-size: 13pt; margin: 0 0 1mm; }
section.chuva { break-before: page; page-break-before: always; }
table.resumo { width: 100%; margin: 3mm 0; }
table.resumo thead th { text-align: right; border-bottom: 0.4mm solid #1a1a1a; }
table.resumo thead th:nth-child(-n+2) { text-align: left; }
table.resumo td { text-align: right; font-variant-numeric: tabular-nums; }
table.resumo td:nth-child(-n+2) { text-align: left; }
)";

constexpr const char* number_cell = "<td align=\"right\">";

void put_summary(std::string& out, const StudyReportContent& content) {
  out += "<table class=\"resumo\">\n<caption>Resumo do estudo: " +
         std::to_string(content.storms.size()) +
         (content.storms.size() == 1 ? " chuva" : " chuvas") +
         "</caption>\n<thead><tr><th scope=\"col\">Tempo de retorno (anos)</th>"
         "<th scope=\"col\">Duração (min)</th><th scope=\"col\">Intensidade (mm/h)</th>"
         "<th scope=\"col\">Precipitação (mm)</th><th scope=\"col\">Maior intervalo (mm)</th>"
         "<th scope=\"col\">Tempo do maior intervalo (min)</th></tr></thead>\n<tbody>\n";
  for (const StudyReportStorm& storm : content.storms) {
    out += "<tr><td>" + html_text(storm.return_period) + "</td><td>" +
           minutes_text(storm.duration) + "</td>";
    for (double value : {storm.intensity, storm.depth}) {
      out += number_cell + fixed_decimals(value, 2) + "</td>";
    }
    if (storm.has_largest) {
      out += number_cell + fixed_decimals(storm.largest_depth, 2) + "</td>" + number_cell +
             minutes_text(storm.largest_start) + "\u2013" + minutes_text(storm.largest_end) +
             "</td>";
    } else {
      out += "<td>\u2014</td><td>\u2014</td>";
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n";
}

void put_storm(std::string& out, const StudyReportStorm& storm) {
  out += "<section class=\"chuva\">\n<h2>" + html_text(storm.heading) +
         "</h2>\n<p class=\"identidade\">" + html_text(storm.identity_line) + "</p>\n";
  out += "<div class=\"cabeca\">\n<div>\n";
  out += headline("Intensidade de projeto", storm.intensity, "mm/h", true);
  out += headline("Precipitação de projeto", storm.depth, "mm", true);
  out += "</div>\n<table class=\"dados\">\n";
  put_fact(out, "Tempo de retorno", storm.return_period + " anos");
  put_fact(out, "Duração", minutes_text(storm.duration) + " min");
  put_fact(out, "Soma dos intervalos", fixed_decimals(storm.table.total_depth(), 2) + " mm");
  put_fact(out, "Arquivos", storm.curve_name + " e " + storm.hyetograph_name);
  out += "</table>\n</div>\n";
  put_figure(out, storm.figure_svg, storm.heading + ". " + storm.identity_line);
  put_table(out, storm.hyetograph_name, storm.table, storm.caption);
  out += "</section>\n";
}

}  // namespace

std::string study_report_html(const StudyReportContent& content) {
  std::string out =
      report_opening(content.generator, content.title, content.identity_line, study_style) +
      "<main>\n<table class=\"dados\">\n";
  for (const auto& [label, text] : content.facts) put_fact(out, label, text);
  out += "</table>\n";
  put_summary(out, content);
  for (const StudyReportStorm& storm : content.storms) put_storm(out, storm);
  out +=
      "<p>Valores arredondados a duas casas decimais; os exatos, com 17 algarismos, estão nos "
      "arquivos de cada chuva.</p>\n</main>\n";
  out += report_closing(content.generator);
  return out;
}

}  // namespace grafico
