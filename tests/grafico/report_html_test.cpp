#include "grafico/report_html.h"

#include <gtest/gtest.h>

#include <string>

#include "grafico/report_table.h"

namespace {

// The figure goes in whole, as data, at 140 mm wide in CSS pixels of 1/96
// inch, its height from the size its drawing gave it (not from the
// document, which here says another); the texts from outside are escaped
// wherever they go.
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
  content.figure = {"<svg width=\"160mm\" height=\"100mm\">é</svg>", 160, 200};
  content.generator = "pluvo-grafico 1.0.0";
  std::string html = grafico::report_html(content, table);
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"pt-BR\">", 0), 0u);
  EXPECT_NE(html.find("<title>A &amp; B &lt;c&gt; &quot;d&quot;</title>"), std::string::npos);
  EXPECT_NE(html.find("<p class=\"identidade\">x &lt; y</p>"), std::string::npos);
  EXPECT_NE(html.find("<tr><th scope=\"row\">T</th><td>25 &amp; mais</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("<td>a&lt;b.dat e h.dat</td>"), std::string::npos);
  // base64 of the SVG's bytes; 140 mm by 175 mm
  EXPECT_NE(html.find("<img src=\"data:image/svg+xml;base64,"
                      "PHN2ZyB3aWR0aD0iMTYwbW0iIGhlaWdodD0iMTAwbW0iPsOpPC9zdmc+\" width=\"529\" "
                      "height=\"661\" alt=\"x &lt; y\">"),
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
