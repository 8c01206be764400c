#include "grafico/report_html.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "grafico/report_table.h"
#include "grafico/report_wording.h"

namespace {

// The figure goes in whole, as data, at 130 mm wide in CSS pixels of 1/96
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
  // base64 of the SVG's bytes; 130 mm by 162.5 mm (491 by 614 pixels of 96 to the inch)
  EXPECT_NE(html.find("<img src=\"data:image/svg+xml;base64,"
                      "PHN2ZyB3aWR0aD0iMTYwbW0iIGhlaWdodD0iMTAwbW0iPsOpPC9zdmc+\" width=\"491\" "
                      "height=\"614\" alt=\"x &lt; y\">"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<tr><td>0\u201310</td><td align=\"right\">2,50</td>"
                      "<td align=\"right\">2,50</td><td align=\"right\">15,00</td></tr>"),
            std::string::npos);
  EXPECT_EQ(html.find("<a "), std::string::npos);
}

// What Writer needs of the markup, found by converting the report to .docx
// (the end-to-end test does): the title's size in an attribute of its own,
// the page break before the note that leads the table rather than on the
// table (Writer sets a caption above its table's break), and a PNG of the
// figure, when given, in place of the SVG at the same size.
TEST(ReportHtml, WhatWriterNeedsToKeepTheTitleTheTableAndTheFigure) {
  grafico::ReportTable table;
  table.add({0, 0, 0, 0});
  table.add({1, 1, 10, 2.5});
  grafico::ReportContent content;
  content.title = "T";
  content.curve_name = "c.dat";
  content.hyetograph_name = "h.dat";
  content.figure = {"<svg/>", 180, 240, "\x89PNG"};
  std::string html = grafico::report_html(content, table);
  EXPECT_NE(html.find("<h1 style=\"font-size: 16pt\">T</h1>"), std::string::npos) << html;
  EXPECT_NE(html.find("h1 { font-size: 16pt; }"), std::string::npos);
  EXPECT_NE(html.find("<p class=\"antes-da-tabela\">Valores arredondados a duas casas decimais; os "
                      "exatos, com 17 algarismos, estão em c.dat e h.dat.</p>\n<table "
                      "class=\"hietograma\">\n<caption>"),
            std::string::npos);
  EXPECT_NE(html.find("p.antes-da-tabela { break-before: page; page-break-before: always;"),
            std::string::npos);
  EXPECT_EQ(html.find("table.hietograma { width: 100%; }"), html.find("table.hietograma {"));
  // base64 of the four bytes 89 50 4E 47; 130 mm by 173.3 mm in CSS pixels
  EXPECT_NE(html.find("<img src=\"data:image/png;base64,iVBORw==\" width=\"491\" height=\"655\""),
            std::string::npos);
  EXPECT_EQ(html.find("image/svg+xml"), std::string::npos);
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

namespace {

// What the report says comes from its words alone, worked by hand here for a
// table cut to its first and last two of seven intervals of 5 minutes, 1 mm
// each (from line 2, the first interval's, to line 8).
TEST(ReportWords, ATableCutShortSaysWhatIsLeftOutAndWhere) {
  grafico::ReportTable table(4, 2);
  table.add({0, 0, 0, 0});
  for (int i = 1; i <= 7; ++i) table.add({i / 7.0, i / 7.0, 5.0 * i, 1});
  grafico::ReportContent content;
  content.design.duration = 35;
  content.design.depth = 7;
  content.design.intensity = 43.176194717056681;
  content.design.depth_exact = false;
  content.design.intensity_exact = true;
  content.curve_name = "c.dat";
  content.hyetograph_name = "h.dat";
  content.identity_line = "a storm";
  content.warning = "a tabela vai além";
  const grafico::ReportWords words = grafico::report_words(content, table);
  ASSERT_EQ(words.headlines.size(), 2u);
  EXPECT_EQ(words.headlines[0].label, "Intensidade de projeto");
  EXPECT_EQ(words.headlines[0].value, "43,18 mm/h");
  EXPECT_EQ(words.headlines[0].digits, "43.176194717056681");
  EXPECT_EQ(words.headlines[1].value, "7,00 mm");
  EXPECT_EQ(words.headlines[1].digits, "das tabelas: 7.0000000000000000");
  using Fact = std::pair<std::string, std::string>;
  EXPECT_EQ(words.facts, (std::vector<Fact>{{"Duração", "35 min"},
                                            {"Intervalos", "7 de 5 min"},
                                            {"Soma dos intervalos", "7,00 mm"},
                                            {"Arquivos", "c.dat e h.dat"}}));
  EXPECT_EQ(words.warning, "Aviso: a tabela vai além.");
  EXPECT_EQ(words.figure_alt, "a storm");
  EXPECT_EQ(words.table.note,
            "Valores arredondados a duas casas decimais; os exatos, com 17 algarismos, estão em "
            "c.dat e h.dat.");
  EXPECT_EQ(words.table.caption,
            "Hietograma de projeto: 7 intervalos (aqui os 2 primeiros e os 2 últimos)");
  EXPECT_EQ(words.table.left_out,
            "\u2026 3 intervalos omitidos aqui, de 10 a 25 min: linhas 4 a 6 de h.dat \u2026");
  EXPECT_EQ(words.table.columns,
            (std::array<std::string, 4>{"Intervalo (min)", "Altura do intervalo (mm)",
                                        "Altura acumulada (mm)", "Intensidade (mm/h)"}));
  EXPECT_EQ(words.table.total, "7,00");
  EXPECT_EQ(grafico::interval_cells(table.tail().back()),
            (std::array<std::string, 4>{"30\u201335", "1,00", "7,00", "12,00"}));
}

}  // namespace
