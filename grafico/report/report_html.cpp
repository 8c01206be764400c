#include "grafico/report_html.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "grafico/base64.h"
#include "grafico/markup_text.h"
#include "grafico/quantity_names.h"
#include "grafico/report_number.h"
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
constexpr double css_pixels_per_mm = 96 / 25.4;

std::string count_text(std::uint64_t count) {
  return fixed_decimals(static_cast<double>(count), 0);
}

}  // namespace

// The table starts a page: the first holds the storm and the figure, and a
// header left alone at its foot would say nothing.
const char* const report_style = R"(@page { size: A4; margin: 15mm 15mm 16mm; }
body { margin: 0; background: #fff; }
.relatorio { font-family: 'DejaVu Sans', 'Liberation Sans', Arial, Helvetica, sans-serif;
  font-size: 10pt; line-height: 1.3; color: #1a1a1a; background: #fff;
  max-width: 180mm; margin: 0 auto; }
h1 { font-size: 16pt; margin: 0 0 1mm; }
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
table.hietograma { width: 100%; break-before: page; page-break-before: always; }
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
  out += "<tr><td>";
  out += minutes_text(row.start);
  out += "\u2013";
  out += minutes_text(row.end);
  out += "</td>";
  for (double value : {row.depth, row.cumulative, row.intensity()}) {
    out += number_cell;
    out += fixed_decimals(value, 2);
    out += "</td>";
  }
  out += "</tr>\n";
}

}  // namespace

std::string report_opening(const std::string& generator, const std::string& title,
                           const std::string& identity_line, const char* own_style) {
  return "<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<meta name=\"generator\" content=\"" +
         html_text(generator) + "\">\n<title>" + html_text(title) + "</title>\n<style>\n" +
         report_style + own_style +
         "</style>\n</head>\n<body>\n<div class=\"relatorio\">\n<header>\n<h1>" + html_text(title) +
         "</h1>\n<p class=\"identidade\">" + html_text(identity_line) + "</p>\n</header>\n";
}

std::string report_closing(const std::string& generator) {
  return "<footer>" + html_text(generator) + "</footer>\n</div>\n</body>\n</html>\n";
}

std::string headline(const char* label, double value, const char* unit, bool exact) {
  return "<p class=\"destaque\">" + std::string(label) + ": <strong>" + fixed_decimals(value, 2) +
         " " + unit + "</strong> <span class=\"digitos\">(" + (exact ? "" : "das tabelas: ") +
         program_digits(value) + ")</span></p>\n";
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

void put_fact(std::string& out, const std::string& label, const std::string& text) {
  out +=
      "<tr><th scope=\"row\">" + html_text(label) + "</th><td>" + fact_text(text) + "</td></tr>\n";
}

using Fact = std::pair<std::string, std::string>;

// The identity's rows: the caller's facts first, then the report's own. A
// label is shown once: the report's own row wins over a fact of the same
// label, and of two facts the first.
std::vector<Fact> identity_rows(const std::vector<Fact>& facts, const std::vector<Fact>& own) {
  std::vector<Fact> rows;
  auto shown = [](const std::vector<Fact>& list, const std::string& label) {
    for (const Fact& fact : list) {
      if (fact.first == label) return true;
    }
    return false;
  };
  for (const Fact& fact : facts) {
    if (!shown(own, fact.first) && !shown(rows, fact.first)) rows.push_back(fact);
  }
  rows.insert(rows.end(), own.begin(), own.end());
  return rows;
}

void put_table(std::string& out, const std::string& hyetograph_name, const ReportTable& table,
               const std::string& storm) {
  std::vector<ReportInterval> head = table.head();
  std::vector<ReportInterval> tail = table.tail();
  std::uint64_t left_out = table.left_out();
  out += "<table class=\"hietograma\">\n<caption>Hietograma de projeto" +
         (storm.empty() ? "" : ", " + html_text(storm)) + ": " + count_text(table.intervals()) +
         (table.intervals() == 1 ? " intervalo" : " intervalos");
  if (left_out > 0) {
    out += " (aqui os " + count_text(head.size()) + " primeiros e os " + count_text(tail.size()) +
           " últimos)";
  }
  out +=
      "</caption>\n<thead><tr><th scope=\"col\">Intervalo (min)</th>"
      "<th scope=\"col\">" +
      std::string(quantity::interval_depth) + " (mm)</th><th scope=\"col\">" +
      quantity::cumulative_depth + " (mm)</th><th scope=\"col\">" + quantity::intensity +
      " (mm/h)</th></tr></thead>\n<tbody>\n";
  for (const ReportInterval& row : head) put_row(out, row);
  if (left_out > 0) {
    const ReportInterval& before = head.back();
    const ReportInterval& after = tail.front();
    out += "<tr class=\"omitidas\"><td colspan=\"4\">\u2026 " + count_text(left_out) +
           " intervalos omitidos aqui, de " + minutes_text(before.end) + " a " +
           minutes_text(after.start) + " min: linhas " + count_text(before.line + 1) + " a " +
           count_text(after.line - 1) + " de " + html_text(hyetograph_name) + " \u2026</td></tr>\n";
    for (const ReportInterval& row : tail) put_row(out, row);
  }
  out += "<tr class=\"total\"><th scope=\"row\">Total</th>" + std::string(number_cell) +
         fixed_decimals(table.total_depth(), 2) + "</td><td></td><td></td></tr>\n";
  out += "</tbody>\n</table>\n";
}

void put_figure(std::string& out, const std::string& svg, const std::string& alt) {
  auto [width, height] = figure_size_mm(svg);
  double shown_width = std::min(width, printed_figure_width_mm);
  double shown_height = height * shown_width / width;
  auto pixels = [](double mm) { return std::to_string(std::lround(mm * css_pixels_per_mm)); };
  out += "<figure>\n<img src=\"data:image/svg+xml;base64," + base64(svg) + "\" width=\"" +
         pixels(shown_width) + "\" height=\"" + pixels(shown_height) + "\" alt=\"" +
         html_text(alt) + "\">\n</figure>\n";
}

std::pair<double, double> figure_size_mm(const std::string& svg) {
  std::size_t root = svg.find("<svg");
  std::size_t root_end = svg.find('>', root);
  auto attribute_mm = [&](std::string_view name, double fallback) {
    if (root == std::string::npos || root_end == std::string::npos) return fallback;
    std::string key(1, ' ');
    key.append(name);
    key.append("=\"");
    std::size_t at = svg.find(key, root);
    if (at == std::string::npos || at > root_end) return fallback;
    at += key.size();
    double value = 0;
    bool digits = false;
    double scale = 0;  // 0 before the point
    for (; at < root_end && ((svg[at] >= '0' && svg[at] <= '9') || svg[at] == '.'); ++at) {
      if (svg[at] == '.') {
        if (scale != 0) return fallback;
        scale = 1;
        continue;
      }
      digits = true;
      if (scale == 0) {
        value = value * 10 + (svg[at] - '0');
      } else {
        scale /= 10;
        value += scale * (svg[at] - '0');
      }
    }
    if (!digits || svg.compare(at, 3, "mm\"") != 0 || value <= 0) return fallback;
    return value;
  };
  return {attribute_mm("width", 180), attribute_mm("height", 240)};
}

std::string report_html(const ReportContent& content, const ReportTable& table) {
  const DesignValues& design = content.design;
  std::string out = report_opening(content.generator, content.title, content.identity_line);
  // Every block in a landmark, the report's own matter in its main one, so
  // that a screen reader's reader can go straight to it.
  out += "<main>\n";
  // The design values and the data side by side, so that the figure fits
  // under them on the first page.
  out += "<div class=\"cabeca\">\n<div>\n";
  out += headline("Intensidade de projeto", design.intensity, "mm/h", design.intensity_exact);
  out += headline("Precipitação de projeto", design.depth, "mm", design.depth_exact);

  out += "</div>\n<table class=\"dados\">\n";
  std::vector<Fact> own = {{"Duração", minutes_text(design.duration) + " min"}};
  if (table.intervals() > 0) {
    ReportInterval first = table.head().front();
    own.emplace_back("Intervalos", count_text(table.intervals()) + " de " +
                                       minutes_text(first.end - first.start) + " min");
  }
  own.emplace_back("Soma dos intervalos", fixed_decimals(table.total_depth(), 2) + " mm");
  own.emplace_back("Arquivos", content.curve_name + " e " + content.hyetograph_name);
  for (const auto& [label, text] : identity_rows(content.facts, own)) put_fact(out, label, text);
  out += "</table>\n</div>\n";
  if (!content.warning.empty()) {
    out += "<p class=\"aviso\">Aviso: " + html_text(content.warning) + ".</p>\n";
  }

  put_figure(out, content.figure_svg, content.identity_line);

  put_table(out, content.hyetograph_name, table);
  out += "<p>Valores arredondados a duas casas decimais; os exatos, com 17 algarismos, estão em " +
         html_text(content.curve_name) + " e " + html_text(content.hyetograph_name) + ".</p>\n";
  out += "</main>\n" + report_closing(content.generator);
  return out;
}

}  // namespace grafico
