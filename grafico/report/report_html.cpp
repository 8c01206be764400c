#include "grafico/report_html.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "grafico/base64.h"
#include "grafico/markup_text.h"
#include "grafico/report_wording.h"
#include "report_parts.h"

namespace grafico {

namespace {

// The printed figure's width: at the A4 text width of 180 mm it would not
// fit on the first page under the headline and the data; at 140 mm it did
// not either once the data held the page's five facts and a warning stood
// above it (both browsers put it alone on a page). Its size is in its
// attributes, in CSS pixels of 1/96 inch (exact on paper): Writer takes them,
// and a page whose policy allows no inline style keeps them.
constexpr double printed_figure_width_mm = 130;
// An inch is 25.4 mm and 96 CSS pixels, so 1 mm is about 3.78 pixels.
constexpr double css_pixels_per_mm = 96 / 25.4;

// The headings' sizes, the title's and a section's, in the stylesheet for a
// browser and in each heading's style attribute for Writer, which gives
// every paragraph of div.relatorio that block's 10pt as its own, over the
// heading's style: only an attribute outweighs it. (A page whose policy
// allows no inline style keeps the stylesheet's.)
const char* heading_size(int level) { return level == 1 ? "font-size: 16pt" : "font-size: 13pt"; }

}  // namespace

// The table starts a page, after the note that says where its exact values
// are: the first page holds the storm and the figure, and a header left
// alone at its foot would say nothing. The break is the note's, not the
// table's: Writer sets a table's caption above the table's break, alone at
// the foot of the page before.
const char* const report_style = R"(@page { size: A4; margin: 15mm 15mm 16mm; }
body { margin: 0; background: #fff; }
.relatorio { font-family: 'DejaVu Sans', 'Liberation Sans', Arial, Helvetica, sans-serif;
  font-size: 10pt; line-height: 1.3; color: #1a1a1a; background: #fff;
  max-width: 180mm; margin: 0 auto; }
h1 { margin: 0 0 1mm; }
.identidade { margin: 0 0 3mm; }
.destaque { font-size: 12pt; margin: 1mm 0; }
.digitos { font-family: 'DejaVu Sans Mono', 'Liberation Mono', monospace; font-size: 9pt; }
.aviso { border-left: 1mm solid #b35900; padding-left: 2mm; }
table { border-collapse: collapse; }
th, td { padding: 0.5mm 2mm; border-bottom: 0.2mm solid #767676; vertical-align: top; }
th { text-align: left; }
.cabeca { display: flex; gap: 6mm; align-items: flex-start; }
.cabeca > * { flex: 1 1 0; }
.dados { font-size: 9pt; }
.dados th { font-weight: normal; color: #404040; white-space: nowrap; }
.junto { white-space: nowrap; }
figure { margin: 3mm 0; text-align: center; break-inside: avoid; page-break-inside: avoid; }
figure img { max-width: 100%; height: auto; }
p.antes-da-tabela { break-before: page; page-break-before: always; break-after: avoid;
  page-break-after: avoid; }
table.hietograma { width: 100%; }
table.hietograma thead { display: table-header-group; }
table.hietograma thead th { text-align: right; border-bottom: 0.4mm solid #1a1a1a; white-space: nowrap; }
table.hietograma thead th:first-child { text-align: left; }
table.hietograma td { text-align: right; font-variant-numeric: tabular-nums; }
table.hietograma td:first-child { text-align: left; }
table.hietograma tr { break-inside: avoid; page-break-inside: avoid; }
table.hietograma .omitidas td { text-align: center; font-style: italic; }
table.hietograma .total td, table.hietograma .total th { font-weight: bold; border-top: 0.4mm solid #1a1a1a; }
caption { text-align: left; font-weight: bold; margin: 2mm 0 1mm; break-after: avoid; page-break-after: avoid; }
footer { margin-top: 3mm; font-size: 8pt; color: #404040; }
)";

namespace {

// Numbers to the right: the stylesheet says so to a browser, and the old
// attribute to Writer and Word, which read no class of a stylesheet.
constexpr const char* number_cell = "<td align=\"right\">";

void put_row(std::string& out, const ReportInterval& row) {
  const std::array<std::string, 4> cells = interval_cells(row);
  out += "<tr><td>" + html_text(cells[0]) + "</td>";
  for (std::size_t i = 1; i < cells.size(); ++i) out += number_cell + html_text(cells[i]) + "</td>";
  out += "</tr>\n";
}

// A fact's text, its parts between ", " each kept on one line.
std::string fact_text(const std::string& text) {
  const std::string separator = ", ";
  if (text.find(separator) == std::string::npos) return html_text(text);
  std::string out;
  std::size_t at = 0;
  for (;;) {
    std::size_t end = text.find(separator, at);
    out += "<span class=\"junto\">" + html_text(text.substr(at, end - at)) + "</span>";
    if (end == std::string::npos) return out;
    out += separator;
    at = end + separator.size();
  }
}

}  // namespace

std::string report_opening(const std::string& generator, const std::string& title,
                           const std::string& identity_line, const char* own_style) {
  return "<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<meta name=\"generator\" content=\"" +
         html_text(generator) + "\">\n<title>" + html_text(title) + "</title>\n<style>\n" +
         report_style + "h1 { " + heading_size(1) + "; }\nh2 { " + heading_size(2) + "; }\n" +
         own_style + "</style>\n</head>\n<body>\n<div class=\"relatorio\">\n<header>\n" +
         heading(1, title) + "\n<p class=\"identidade\">" + html_text(identity_line) +
         "</p>\n</header>\n";
}

std::string heading(int level, const std::string& text) {
  const char* tag = level == 1 ? "h1" : "h2";
  std::string out(1, '<');
  out.append(tag).append(" style=\"").append(heading_size(level)).append("\">");
  return out.append(html_text(text)).append("</").append(tag).append(">");
}

std::string report_closing(const std::string& generator) {
  return "<footer>" + html_text(generator) + "</footer>\n</div>\n</body>\n</html>\n";
}

void put_headlines(std::string& out, const std::vector<Headline>& headlines) {
  for (const Headline& line : headlines) {
    out += "<p class=\"destaque\">" + html_text(line.label) + ": <strong>" + html_text(line.value) +
           "</strong> <span class=\"digitos\">(" + html_text(line.digits) + ")</span></p>\n";
  }
}

void put_fact(std::string& out, const std::string& label, const std::string& text) {
  out +=
      "<tr><th scope=\"row\">" + html_text(label) + "</th><td>" + fact_text(text) + "</td></tr>\n";
}

void put_table(std::string& out, const IntervalTableWords& words, const ReportTable& table) {
  out += "<p class=\"antes-da-tabela\">" + html_text(words.note) + "</p>\n";
  out += "<table class=\"hietograma\">\n<caption>" + html_text(words.caption) +
         "</caption>\n<thead><tr>";
  for (const std::string& column : words.columns) {
    out += "<th scope=\"col\">" + html_text(column) + "</th>";
  }
  out += "</tr></thead>\n<tbody>\n";
  for (const ReportInterval& row : table.head()) put_row(out, row);
  if (!words.left_out.empty()) {
    out += "<tr class=\"omitidas\"><td colspan=\"4\">" + html_text(words.left_out) + "</td></tr>\n";
    for (const ReportInterval& row : table.tail()) put_row(out, row);
  }
  out += "<tr class=\"total\"><th scope=\"row\">" + html_text(words.total_label) + "</th>" +
         number_cell + html_text(words.total) + "</td><td></td><td></td></tr>\n";
  out += "</tbody>\n</table>\n";
}

void put_figure(std::string& out, const ReportFigure& figure, const std::string& alt) {
  double shown_width = std::min(figure.width, printed_figure_width_mm);
  double shown_height = figure.height * shown_width / figure.width;
  auto pixels = [](double mm) { return std::to_string(std::lround(mm * css_pixels_per_mm)); };
  const bool pixels_given = !figure.png.empty();
  out += std::string("<figure>\n<img src=\"data:image/") + (pixels_given ? "png" : "svg+xml") +
         ";base64," + base64(pixels_given ? figure.png : figure.svg) + "\" width=\"" +
         pixels(shown_width) + "\" height=\"" + pixels(shown_height) + "\" alt=\"" +
         html_text(alt) + "\">\n</figure>\n";
}

std::string report_html(const ReportContent& content, const ReportTable& table) {
  const ReportWords words = report_words(content, table);
  std::string out = report_opening(content.generator, content.title, content.identity_line);
  // Every block in a landmark, the report's own matter in its main one, so
  // that a screen reader's reader can go straight to it.
  out += "<main>\n";
  // The design values and the data side by side, so that the figure fits
  // under them on the first page.
  out += "<div class=\"cabeca\">\n<div>\n";
  put_headlines(out, words.headlines);
  out += "</div>\n<table class=\"dados\">\n";
  for (const auto& [label, text] : words.facts) put_fact(out, label, text);
  out += "</table>\n</div>\n";
  if (!words.warning.empty()) out += "<p class=\"aviso\">" + html_text(words.warning) + "</p>\n";

  put_figure(out, content.figure, words.figure_alt);

  put_table(out, words.table, table);
  out += "</main>\n" + report_closing(content.generator);
  return out;
}

}  // namespace grafico
