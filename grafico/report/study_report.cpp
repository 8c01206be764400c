/*
 * Builds the whole study report as one HTML string. study_report_html derives the wording once
 * from the content, then appends in page order: the opening with its style, the study's facts, the
 * summary table, one section for each storm, and the closing. The helpers append to the same
 * string and return nothing, so the order of the calls is the order on the page.
 */
#include "grafico/study_report.h"

#include "grafico/markup_text.h"
#include "grafico/report_wording.h"
#include "report_parts.h"

namespace grafico {

namespace {

// Each storm starts a page, and its table another; the summary stays with
// the study's data on the first. The break is the storm's heading's: Writer
// breaks before a paragraph, never before a section.
constexpr const char* study_style =
    R"(h2 { margin: 0 0 1mm; break-before: page; page-break-before: always; }
table.resumo { width: 100%; margin: 3mm 0; }
table.resumo thead th { text-align: right; border-bottom: 0.4mm solid #1a1a1a; }
table.resumo thead th:nth-child(-n+2) { text-align: left; }
table.resumo td { text-align: right; font-variant-numeric: tabular-nums; }
table.resumo td:nth-child(-n+2) { text-align: left; }
)";

// The style's text-align outranks this attribute, so under the stylesheet the column decides the
// alignment; the attribute counts only where the style is not applied.
constexpr const char* number_cell = "<td align=\"right\">";

void put_summary(std::string& out, const StudyReportWords& words) {
  out += "<table class=\"resumo\">\n<caption>" + html_text(words.summary_caption) +
         "</caption>\n<thead><tr>";
  for (const std::string& column : words.summary_columns) {
    out += "<th scope=\"col\">" + html_text(column) + "</th>";
  }
  out += "</tr></thead>\n<tbody>\n";
  for (const std::vector<Cell>& row : words.summary_rows) {
    out += "<tr>";
    for (const Cell& cell : row) {
      // The parentheses are needed: + binds tighter than ?:, and without them the cell's text
      // would join only one of the two branches.
      out += (cell.number ? number_cell : "<td>") + html_text(cell.text) + "</td>";
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n";
}

void put_storm(std::string& out, const StudyReportStorm& storm, const StudyStormWords& words) {
  // The level has to stay 2, since study_style hangs the page break on h2; the section itself
  // carries none.
  out += "<section class=\"chuva\">\n" + heading(2, storm.heading) + "\n<p class=\"identidade\">" +
         html_text(storm.identity_line) + "</p>\n";
  out += "<div class=\"cabeca\">\n<div>\n";
  put_headlines(out, words.headlines);
  out += "</div>\n<table class=\"dados\">\n";
  for (const auto& [label, text] : words.facts) put_fact(out, label, text);
  out += "</table>\n</div>\n";
  put_figure(out, storm.figure, words.figure_alt);
  put_table(out, words.table, storm.table);
  out += "</section>\n";
}

}  // namespace

std::string study_report_html(const StudyReportContent& content) {
  const StudyReportWords words = study_report_words(content);
  std::string out =
      report_opening(content.generator, content.title, content.identity_line, study_style) +
      "<main>\n<table class=\"dados\">\n";
  for (const auto& [label, text] : content.facts) put_fact(out, label, text);
  out += "</table>\n";
  put_summary(out, words);
  // Content and wording are paired by index with no check of the lengths, so study_report_words
  // has to give an entry for each storm, in the same order.
  for (std::size_t i = 0; i < content.storms.size(); ++i) {
    put_storm(out, content.storms[i], words.storms[i]);
  }
  out += "</main>\n";
  out += report_closing(content.generator);
  return out;
}

}  // namespace grafico
