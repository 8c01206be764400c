#include "grafico/report_html.h"

#include <gtest/gtest.h>

#include <string>

#include "grafico/report_table.h"

namespace {

TEST(ReportHtml, TheFiguresSizeFromItsRootElement) {
  struct Case {
    const char* svg;
    double width;
    double height;
  };
  const Case cases[] = {
      {"<?xml version=\"1.0\"?>\n<svg xmlns=\"x\" width=\"180mm\" height=\"240mm\">", 180, 240},
      {"<svg width=\"160mm\" height=\"213.5mm\" viewBox=\"0 0 160 213.5\">", 160, 213.5},
      // not in millimetres, or not on the root: the A4 figure's size
      {"<svg width=\"600px\" height=\"800px\">", 180, 240},
      {"<svg><rect width=\"10mm\" height=\"20mm\"/></svg>", 180, 240},
      {"<svg width=\"1.2.3mm\" height=\"-5mm\">", 180, 240},
      {"no figure", 180, 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.svg);
    auto [width, height] = grafico::figure_size_mm(c.svg);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
}

// The figure goes in whole, as data, at 130 mm wide in CSS pixels of 1/96
// inch; the texts from outside are escaped wherever they go.
TEST(ReportHtml, TheFigureInsideAndTheTextsEscaped) {
  grafico::ReportTable table;
  table.add({0, 0, 0, 0});
  table.add({1, 1, 10, 2.5});
  grafico::ReportContent content;
  content.title = "A & B <c> \"d\"";
  content.identity_line = "x < y";
  content.facts = {{"T", "25 & mais"}};
  content.curve_name = "a<b.dat";
  content.hyetograph_name = "h.dat";
  content.figure_svg = "<svg width=\"160mm\" height=\"200mm\">é</svg>";
  content.generator = "pluvo-grafico 1.0.0";
  std::string html = grafico::report_html(content, table);
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"pt-BR\">", 0), 0u);
  EXPECT_NE(html.find("<title>A &amp; B &lt;c&gt; &quot;d&quot;</title>"), std::string::npos);
  EXPECT_NE(html.find("<p class=\"identidade\">x &lt; y</p>"), std::string::npos);
  EXPECT_NE(html.find("<tr><th scope=\"row\">T</th><td>25 &amp; mais</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("<td>a&lt;b.dat e h.dat</td>"), std::string::npos);
  // base64 of the SVG's bytes; 130 mm by 162.5 mm (491 by 614 pixels of 96 to the inch)
  EXPECT_NE(html.find("<img src=\"data:image/svg+xml;base64,"
                      "PHN2ZyB3aWR0aD0iMTYwbW0iIGhlaWdodD0iMjAwbW0iPsOpPC9zdmc+\" width=\"491\" "
                      "height=\"614\" alt=\"x &lt; y\">"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<tr><td>0\u201310</td><td align=\"right\">2,50</td>"
                      "<td align=\"right\">2,50</td><td align=\"right\">15,00</td></tr>"),
            std::string::npos);
  EXPECT_EQ(html.find("<a "), std::string::npos);
}

// One rule for a repeated label, whoever asks (the command line's --dado, the
// page): the report's own row stays, the first of two facts stays, and a
// fact's parts keep each on one line. Expected rows written by hand.
TEST(ReportHtml, ALabelIsShownOnce) {
  grafico::ReportTable table;
  table.add({0, 0, 0, 0});
  table.add({1, 1, 60, 2.5});
  grafico::ReportContent content;
  content.design.duration = 60;
  content.facts = {{"Duração", "uma hora"},
                   {"Tempo de retorno", "25 anos"},
                   {"Tempo de retorno", "30 anos"},
                   {"Coeficientes", "k = 1, m = 0,2"}};
  content.curve_name = "pluvo.dat";
  content.hyetograph_name = "h.dat";
  std::string html = grafico::report_html(content, table);
  auto count = [&](const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = html.find(part); at != std::string::npos; at = html.find(part, at + 1)) {
      ++n;
    }
    return n;
  };
  EXPECT_EQ(count("<th scope=\"row\">Duração</th>"), 1u);
  EXPECT_NE(html.find("<tr><th scope=\"row\">Duração</th><td>60 min</td></tr>"), std::string::npos)
      << html;
  EXPECT_EQ(html.find("uma hora"), std::string::npos);
  EXPECT_EQ(count("<th scope=\"row\">Tempo de retorno</th>"), 1u);
  EXPECT_NE(html.find("<tr><th scope=\"row\">Tempo de retorno</th><td>25 anos</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><th scope=\"row\">Coeficientes</th><td><span class=\"junto\">k = "
                      "1</span>, <span class=\"junto\">m = 0,2</span></td></tr>"),
            std::string::npos);
}

}  // namespace
