// The figure drawn straight from summaries: whatever finite values the
// tables hold, the document is well-formed and every coordinate a finite
// number; and its texts say what the storm is.
#include "grafico/svg_figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "grafico/idf_figure.h"
#include "grafico/page_geometry.h"
#include "grafico/text_measure.h"
#include "support/svg_check.h"

namespace {

using grafico::Row;

constexpr double largest = std::numeric_limits<double>::max();
// A subnormal, about 4.9e-324: its reciprocal overflows, so a scale got by dividing by a range
// this small would be infinite.
constexpr double smallest = std::numeric_limits<double>::denorm_min();
constexpr double inf = std::numeric_limits<double>::infinity();

// Row i of one table goes with row i of the other; summary_of takes the length from the
// hyetograph, so the curve must have at least as many rows.
struct Table {
  const char* name;
  std::vector<Row> curve;
  std::vector<Row> hyetograph;
};

grafico::StormSummary summary_of(const Table& table) {
  grafico::StormAccumulator accumulator(table.hyetograph.size());
  for (std::size_t i = 0; i < table.hyetograph.size(); ++i) {
    accumulator.add(table.curve[i], table.hyetograph[i]);
  }
  return accumulator.summary();
}

// `steps` steps of `interval` from time 0, each of `depth`, with an even
// mass curve.
Table even_storm(const char* name, std::size_t steps, double interval, double depth) {
  Table table{name, {{0, 0}}, {{0, 0}}};
  for (std::size_t i = 1; i <= steps; ++i) {
    // Dividing each time, instead of adding 1 / steps over and over, makes the last fraction
    // exactly 1.
    double fraction = static_cast<double>(i) / static_cast<double>(steps);
    table.curve.push_back({fraction, fraction});
    table.hyetograph.push_back({static_cast<double>(i) * interval, depth});
  }
  return table;
}

// The longest run of digits in the character data of the document.
std::size_t longest_digit_run(const std::string& svg) {
  // The tag flag is raised before the digit test and lowered after it, so numbers in attributes do
  // not count. Any character that is not a digit ends a run: "262,8" gives 3, not 4.
  std::size_t longest = 0;
  std::size_t run = 0;
  bool in_tag = false;
  for (char c : svg) {
    if (c == '<') in_tag = true;
    if (!in_tag && c >= '0' && c <= '9') {
      ++run;
      if (run > longest) longest = run;
    } else {
      run = 0;
    }
    if (c == '>') in_tag = false;
  }
  return longest;
}

// Tables whose sums, spans or ratios can leave the range of a double, shared by the test of
// coordinates and the test of page fit.
std::vector<Table> extreme_tables() {
  std::vector<Table> tables;
  // pluvo's table for 1.7e308 minutes in steps of 1.7e307: the depths
  // overflow to infinity, the times run to the top of the range.
  Table overflowing{"times up to 1.7e308, infinite depths", {{0, 0}}, {{0, 0}}};
  for (int i = 1; i <= 10; ++i) {
    overflowing.curve.push_back({i / 10.0, i / 10.0});
    // The last time, 1.7e308, lies just under the largest double, about 1.8e308; an axis end
    // rounded up to 2e308 would be infinite.
    overflowing.hyetograph.push_back({1.7e307 * i, inf});
  }
  tables.push_back(overflowing);
  // Each depth is finite, but the running sum overflows at the second step.
  tables.push_back(even_storm("depths of the largest double", 6, 10, largest));
  tables.push_back(even_storm("times and depths of the largest double", 3, largest / 3, largest));
  tables.push_back(even_storm("subnormal steps", 4, smallest, smallest));
  tables.push_back(even_storm("one subnormal step", 1, 2e-323, 5e-324));
  tables.push_back(even_storm("negative depths of the largest double", 4, 1, -largest));
  // The lowest and the largest depth are both finite, yet their difference is twice the largest
  // double and overflows.
  Table mixed{"depths from the lowest to the largest double",
              {{0, 0}, {0.5, -1}, {1, 1}},
              {{0, 0}, {1, -largest}, {2, largest}}};
  tables.push_back(mixed);
  // The first step lasts 1.5 times the largest double, so even one step's duration overflows, and
  // time does not start at 0.
  Table far{"times far from zero",
            {{0, 0}, {0.5, 0.5}, {1, 1}},
            {{-largest, 1}, {largest / 2, 1}, {largest, 1}}};
  tables.push_back(far);
  // The curve's x values run forward and then back, so neither rising order nor a range of 0 to 1
  // can be assumed of them.
  Table fractions{"fractions of the largest double",
                  {{0, 0}, {largest, -largest}, {-largest, 1}},
                  {{0, 0}, {1, 1}, {2, 1}}};
  tables.push_back(fractions);
  return tables;
}

TEST(SvgFigure, ExtremeFiniteValuesGiveFiniteCoordinatesAndShortLabels) {
  for (const Table& table : extreme_tables()) {
    SCOPED_TRACE(table.name);
    std::string svg =
        grafico::svg_figure(summary_of(table), {"pluvo.dat", "hietograma_pluvo.dat", {}});
    EXPECT_EQ(support::svg_problem(svg), "");
    // Labels of large or small numbers are written with a power of ten.
    EXPECT_LE(longest_digit_run(svg), 17u);
  }
}

// The worked example's tables.
Table worked_example() {
  Table table{"the worked example", {}, {}};
  const double fractions[][2] = {{0.0, 0.0},
                                 {0.16666666666666666, 6.0000001763304070e-2},
                                 {0.33333333333333331, 0.11000000375012556},
                                 {0.5, 0.18500000983476639},
                                 {0.66666666666666663, 0.31000002225240064},
                                 {0.83333333333333337, 0.67500003178914403},
                                 {1.0, 1.0}};
  const double depths[] = {0,
                           7.2000002115964881,
                           6.0000002384185782,
                           9.0000007301569003,
                           15.000001490116111,
                           43.800001144409208,
                           38.999996185302720};
  for (int i = 0; i < 7; ++i) {
    table.curve.push_back({fractions[i][0], fractions[i][1]});
    table.hyetograph.push_back({10.0 * i, depths[i]});
  }
  return table;
}

// 60 minutes in steps of 7, as pluvo makes it: nine steps to 63 minutes, a
// mass curve that ends at 1.05 / 1.025, steps that add up to 123 mm.
Table sixty_in_sevens() {
  Table table{"60 minutes in steps of 7", {{0, 0}}, {{0, 0}}};
  const double depths[] = {5.25, 4.2, 4.2, 5.85, 8.25, 13.8, 31.05, 41.55, 8.85};
  double cumulative = 0;
  for (int i = 1; i <= 9; ++i) {
    cumulative += depths[i - 1];
    // The divisors are the storm's duration and design depth, not the ends of the table, so both
    // fractions pass 1: 63 / 60 = 1.05 and 123 / 120 = 1.025.
    table.curve.push_back({7.0 * i / 60, cumulative / 120});
    table.hyetograph.push_back({7.0 * i, depths[i - 1]});
  }
  return table;
}

// Neither table holds the duration or the design depth, but the last time over its fraction gives
// the one, and the sum of the depths over the last depth fraction the other: 63 / 1.05 = 60 and
// 123 / 1.025 = 120.
TEST(StormIdentity, WhatTheTwoTablesDetermine) {
  grafico::StormIdentity worked = grafico::storm_identity(summary_of(worked_example()));
  EXPECT_EQ(worked.duration, 60);
  EXPECT_NEAR(worked.design_depth, 120, 1e-9);
  EXPECT_EQ(worked.interval, 10);
  EXPECT_TRUE(worked.uniform_intervals);
  EXPECT_EQ(worked.intervals, 6u);
  // The peak of 43.800001144409208 mm in 10 minutes is about 262.800007 mm/h, so the tolerance is
  // wider than for the depths.
  EXPECT_NEAR(worked.peak_intensity, 262.8, 1e-4);
  EXPECT_FALSE(worked.off_duration);
  EXPECT_EQ(grafico::totals_warning(summary_of(worked_example())), "");

  grafico::StormIdentity sevens = grafico::storm_identity(summary_of(sixty_in_sevens()));
  EXPECT_NEAR(sevens.duration, 60, 1e-12);
  EXPECT_NEAR(sevens.design_depth, 120, 1e-9);
  EXPECT_NEAR(sevens.intervals_sum, 123, 1e-9);
  EXPECT_EQ(sevens.table_end, 63);
  EXPECT_EQ(sevens.interval, 7);
  EXPECT_TRUE(sevens.off_duration);
  EXPECT_EQ(grafico::totals_warning(summary_of(sixty_in_sevens())),
            "o intervalo de 7 min não divide a duração de 60 min: a tabela vai até 63 min e "
            "seus 9 intervalos somam 123 mm, não a precipitação de projeto de 120 mm (a curva "
            "de massa termina em 1,05 / 1,025)");
}

// 60 minutes in steps of 11, as pluvo makes it: five steps to 55 minutes,
// the mass curve ends short of 1 and the steps add up to less.
TEST(StormIdentity, ATableThatEndsShortOfItsDurationSaysSo) {
  // The last row stands at 55 / 60 = 0.9167 of the time and 0.18 * 5 = 0.9 of the depth. Dividing
  // back, 55 / 0.9167 is 60 and 108 / 0.9 is 120, so both design values can be had from a table
  // that stops before them.
  Table table{"60 minutes in steps of 11", {{0, 0}}, {{0, 0}}};
  for (int i = 1; i <= 5; ++i) {
    table.curve.push_back({11.0 * i / 60, 0.18 * i});
    table.hyetograph.push_back({11.0 * i, 0.18 * 120});
  }
  grafico::StormSummary summary = summary_of(table);
  grafico::StormIdentity identity = grafico::storm_identity(summary);
  EXPECT_NEAR(identity.duration, 60, 1e-12);
  EXPECT_NEAR(identity.design_depth, 120, 1e-9);
  EXPECT_TRUE(identity.off_duration);
  EXPECT_EQ(grafico::totals_warning(summary),
            "o intervalo de 11 min não divide a duração de 60 min: a tabela vai até 55 min e "
            "seus 5 intervalos somam 108 mm, não a precipitação de projeto de 120 mm (a curva "
            "de massa termina em 0,9167 / 0,9)");
}

TEST(StormIdentity, TablesThatDetermineNothingSayNothingFalse) {
  // A storm of zero duration: the fractions are NaN.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Table zero{"zero duration", {{nan, nan}}, {{0, 0}}};
  grafico::StormSummary summary = summary_of(zero);
  grafico::StormIdentity identity = grafico::storm_identity(summary);
  EXPECT_TRUE(std::isnan(identity.duration));
  EXPECT_TRUE(std::isnan(identity.design_depth));
  // With an unknown duration no mismatch can be claimed, so the warning stays empty too.
  EXPECT_FALSE(identity.off_duration);
  EXPECT_EQ(grafico::totals_warning(summary), "");
  EXPECT_EQ(grafico::identity_line(summary), "Duração não determinada \u00B7 nenhum intervalo");
}

// The text of every <text> element, in order.
std::vector<std::string> texts_of(const std::string& svg) {
  // Takes what stands between the tag's end and the closing tag as it is, so entities stay
  // escaped. Every element found must be closed.
  std::vector<std::string> texts;
  for (std::size_t at = svg.find("<text"); at != std::string::npos;
       at = svg.find("<text", at + 1)) {
    std::size_t begin = svg.find('>', at) + 1;
    std::size_t end = svg.find("</text>", begin);
    texts.push_back(svg.substr(begin, end - begin));
  }
  return texts;
}

// Whole texts are compared: "63" is found only as a label of its own, not inside "63 min".
bool contains(const std::vector<std::string>& texts, const std::string& text) {
  for (const std::string& t : texts) {
    if (t == text) return true;
  }
  return false;
}

TEST(SvgFigure, SaysWhichStormItIs) {
  grafico::StormSummary summary = summary_of(worked_example());
  const std::string identity =
      "Duração 60 min \u00B7 precipitação de projeto 120 mm \u00B7 6 intervalos de 10 min "
      "\u00B7 pico 262,8 mm/h";
  EXPECT_EQ(grafico::identity_line(summary), identity);

  std::string svg = grafico::svg_figure(summary, {"pluvo.dat", "hietograma_pluvo.dat", {}});
  EXPECT_NE(svg.find("<title>Hietograma de projeto</title>"), std::string::npos);
  EXPECT_NE(svg.find("<desc>Hietograma de projeto. " + identity + ". Quarto quartil de Huff"),
            std::string::npos);
  std::vector<std::string> texts = texts_of(svg);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Hietograma de projeto");
  EXPECT_EQ(texts[1], identity);
  EXPECT_TRUE(contains(texts, "Precipitação de projeto"));
  EXPECT_TRUE(contains(texts, "120 mm"));
  EXPECT_TRUE(contains(texts, "de 40 a 50 min \u00B7 262,8 mm/h"));
  EXPECT_TRUE(contains(texts, "6 intervalos de 10 min"));
  EXPECT_TRUE(contains(texts, "Altura do intervalo (mm)"));
  EXPECT_TRUE(contains(texts, "Altura do intervalo (à esquerda)"));
  // One interval a bar: its label is its depth alone.
  EXPECT_TRUE(contains(texts, "43,8 mm"));

  // The user's title, escaped, in the document's title and on the page.
  std::string titled = grafico::svg_figure(
      summary, {"pluvo.dat", "hietograma_pluvo.dat", "Tubarão, T = 25 anos <bacia A & B>"});
  EXPECT_NE(titled.find("<title>Tubarão, T = 25 anos &lt;bacia A &amp; B&gt;</title>"),
            std::string::npos);
  EXPECT_EQ(texts_of(titled)[0], "Tubarão, T = 25 anos &lt;bacia A &amp; B&gt;");
  EXPECT_EQ(support::svg_problem(titled), "");
}

// The footer, the page's last text, names the program its caller says draws
// it, and none when the caller names none: the figure keeps no name of its
// own. The expected lines are the pattern, the data's files and the writer
// joined by the figure's separator, written out by hand.
TEST(SvgFigure, TheFooterNamesTheProgramItsCallerGives) {
  grafico::StormSummary summary = summary_of(worked_example());
  grafico::FigureSources named{"pluvo.dat", "hietograma_pluvo.dat", {}};
  named.writer = "pluvo-estudo 1.0.0";
  std::vector<std::string> texts = texts_of(grafico::svg_figure(summary, named));
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(),
            "Quarto quartil de Huff \u00B7 dados de pluvo.dat e hietograma_pluvo.dat \u00B7 "
            "pluvo-estudo 1.0.0");

  texts = texts_of(grafico::svg_figure(summary, {"pluvo.dat", "hietograma_pluvo.dat", {}}));
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(),
            "Quarto quartil de Huff \u00B7 dados de pluvo.dat e hietograma_pluvo.dat");
}

// Both programs' footers at the widths where a scan of 120 to 400 mm in
// steps of 0.5 mm found the name ending a line and the version alone on the
// next: pluvo-grafico's from 137.5 to 145 mm, pluvo-estudo's (a study's
// files and pattern) from 149 to 156 mm. Now the name moves down with it.
TEST(SvgFigure, TheFooterKeepsTheProgramWithItsVersion) {
  struct Footer {
    grafico::FigureSources sources;
    std::vector<double> widths;
    const char* writer;
  };
  grafico::FigureSources grafico_sources{"pluvo.dat", "hietograma_pluvo.dat", {}};
  grafico_sources.writer = "pluvo-grafico 1.0.0";
  grafico::FigureSources estudo_sources{"T25_D120_curva.dat", "T25_D120_hietograma.dat", {}};
  estudo_sources.pattern = "Huff, 4\u00BA quartil";
  estudo_sources.writer = "pluvo-estudo 1.0.0";
  const Footer footers[] = {{grafico_sources, {137.5, 141, 145}, "pluvo-grafico 1.0.0"},
                            {estudo_sources, {149, 152.5, 156}, "pluvo-estudo 1.0.0"}};
  const grafico::StormSummary summary = summary_of(worked_example());
  for (const Footer& footer : footers) {
    for (double width : footer.widths) {
      SCOPED_TRACE(std::string(footer.writer) + " at " + std::to_string(width));
      grafico::FigureSources sources = footer.sources;
      sources.width = width;
      const std::vector<std::string> texts = texts_of(grafico::svg_figure(summary, sources));
      ASSERT_GE(texts.size(), 2u);
      EXPECT_EQ(texts.back(), footer.writer);
      EXPECT_EQ(texts[texts.size() - 2].find("pluvo-"), std::string::npos);
    }
  }
}

TEST(SvgFigure, ATablePastItsDurationSaysSoWithBothTotals) {
  grafico::StormSummary summary = summary_of(sixty_in_sevens());
  std::string svg = grafico::svg_figure(summary, {"pluvo.dat", "hietograma_pluvo.dat", {}});
  std::vector<std::string> texts = texts_of(svg);
  // The headline is the design depth; the sum of the intervals is named.
  EXPECT_TRUE(contains(texts, "120 mm"));
  EXPECT_TRUE(contains(texts, "soma dos intervalos: 123 mm"));
  std::string notes;
  for (const std::string& t : texts) {
    // A long note may be broken over several text elements. Collecting starts at the one that
    // opens with "Atenção" and joins the rest with single spaces.
    if (t.rfind("Atenção", 0) == 0 || !notes.empty()) notes += (notes.empty() ? "" : " ") + t;
    // The warning has no full stop of its own, so the first text that ends in one closes the note.
    if (!notes.empty() && t.back() == '.') break;
  }
  EXPECT_EQ(notes, "Atenção: " + grafico::totals_warning(summary) + ".");
  // The description says it too.
  std::size_t desc = svg.find("<desc>");
  // substr throws when given npos as its start, so the test must stop here if there is no
  // description.
  ASSERT_NE(desc, std::string::npos);
  std::string description = svg.substr(desc, svg.find("</desc>") - desc);
  EXPECT_NE(description.find("Atenção: " + grafico::totals_warning(summary) + "."),
            std::string::npos)
      << description;
  // The time axis ends at 63 minutes, labelled there.
  EXPECT_TRUE(contains(texts, "63"));
  EXPECT_FALSE(contains(texts, "70"));
}

// With one interval the mass curve is the straight line from (0, 0) to (1, 1), the very line of
// uniform rain.
TEST(SvgFigure, TheUniformRainLineShowsOverAOneIntervalStorm) {
  grafico::StormSummary summary = summary_of(even_storm("one interval", 1, 10, 120));
  std::string svg = grafico::svg_figure(summary, {"pluvo.dat", "hietograma_pluvo.dat", {}});
  std::size_t curve = svg.find("id=\"curva\"");
  std::size_t uniform = svg.find("stroke-dasharray");
  ASSERT_NE(curve, std::string::npos);
  ASSERT_NE(uniform, std::string::npos);
  // SVG paints in document order, so the dashed line must come later in the text to stay visible
  // on top of the curve.
  EXPECT_GT(uniform, curve);
  EXPECT_TRUE(contains(texts_of(svg), "chuva uniforme"));
}

TEST(SvgFigure, GroupedBarsSayTheyGroup) {
  // 101 rows make 100 steps, and a limit of 10 bars puts 10 in each; 10 * 1.2 = 12 mm a bar.
  grafico::StormAccumulator accumulator(101, 10);
  for (int i = 0; i <= 100; ++i)
    accumulator.add({i / 100.0, i / 100.0}, {1.0 * i, i == 0 ? 0 : 1.2});
  std::string svg =
      grafico::svg_figure(accumulator.summary(), {"pluvo.dat", "hietograma_pluvo.dat", {}});
  std::vector<std::string> texts = texts_of(svg);
  EXPECT_TRUE(contains(texts, "12 mm em 10 intervalos")) << svg;
  EXPECT_TRUE(contains(texts, "Altura por barra (mm)"));
  // The legend names the bars as their axis does.
  EXPECT_TRUE(contains(texts, "Altura por barra (à esquerda)"));
  EXPECT_FALSE(contains(texts, "Altura do intervalo (à esquerda)"));
  EXPECT_TRUE(contains(texts, "1,2 mm"));  // the largest single interval
  EXPECT_TRUE(contains(texts,
                       "Intervalos agrupados: cada barra soma 10 intervalos (10 barras "
                       "para 100 intervalos)."));
}

// The number in attribute `name` of the tag that starts at `at`, or NaN.
double number_attribute(const std::string& svg, std::size_t at, const std::string& name) {
  // Limits the search to this tag: an attribute found after its closing bracket belongs to another
  // element.
  std::size_t end = svg.find('>', at);
  // The leading space keeps "x" from matching the end of a longer name such as "rx".
  std::string key(" ");
  key.append(name).append("=\"");
  std::size_t found = svg.find(key, at);
  // NaN fails both comparisons with the page's edges, so a text with no x is reported, not passed
  // over.
  if (found == std::string::npos || found > end) return std::nan("");
  // Skips the space, the name, the equals sign and the opening quote, name.size() + 3 characters
  // in all. strtod stops by itself at the closing quote.
  return std::strtod(svg.c_str() + found + name.size() + 3, nullptr);
}

// Character data with each entity taken as the one character it stands for.
std::string unescaped(const std::string& text) {
  // Measured as written, an ampersand's entity would count as five characters where the page shows
  // one, and a text that fits would seem too wide.
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      std::size_t end = text.find(';', i);
      if (end != std::string::npos) i = end;
      plain.push_back('x');
    } else {
      plain.push_back(text[i]);
    }
  }
  return plain;
}

// By the layout's own measure of text, every text that is not turned stays
// between the page's left edge and its right margin, whatever the title, the
// file names and the values.
TEST(SvgFigure, EveryTextFitsThePageByTheLayoutsMeasure) {
  std::vector<Table> tables = extreme_tables();
  tables.push_back(worked_example());
  tables.push_back(sixty_in_sevens());
  const std::string long_path =
      "/projeto_de_drenagem_da_bacia_do_rio_tubarao_trecho_urbano/memorial_de_calculo_revisao_3/"
      "anexo_b/tabelas_de_saida";
  // Plain names with no title, long paths with a title of ordinary words, and a title whose first
  // word is 400 letters with no space to break at.
  const grafico::FigureSources sources[] = {
      {"pluvo.dat", "hietograma_pluvo.dat", {}},
      {long_path + "/pluvo.dat", long_path + "/hietograma_pluvo.dat",
       "Bacia do rio Tubarão, trecho urbano entre as pontes, tempo de retorno de 25 anos, "
       "chuva de projeto de 120 minutos com intervalos de 5 minutos para o memorial de cálculo"},
      {"pluvo.dat", "hietograma_pluvo.dat", std::string(400, 'W') + " " + std::string(50, 'x')},
  };
  for (const Table& table : tables) {
    for (const grafico::FigureSources& source : sources) {
      std::string trace(table.name);
      trace.append(" / ").append(source.title, 0, 20);
      SCOPED_TRACE(trace);
      std::string svg = grafico::svg_figure(summary_of(table), source);
      ASSERT_EQ(support::svg_problem(svg), "");
      for (std::size_t at = svg.find("<text "); at != std::string::npos;
           at = svg.find("<text ", at + 1)) {
        std::size_t end_of_tag = svg.find('>', at);
        std::string tag = svg.substr(at, end_of_tag - at);
        // For a turned text x is not the left end of a horizontal run, so the arithmetic below
        // does not apply.
        if (tag.find("transform=") != std::string::npos) continue;
        std::string text =
            unescaped(svg.substr(end_of_tag + 1, svg.find("</text>", at) - end_of_tag - 1));
        double x = number_attribute(svg, at, "x");
        double size = number_attribute(svg, at, "font-size");
        bool bold = tag.find("font-weight=\"bold\"") != std::string::npos;
        double width = grafico::text_width(text, size, bold);
        // x is the left end unless an anchor says otherwise. A centred text 100 wide at x = 400
        // runs from 350 to 450; one anchored at its end runs from 300 to 400.
        double left = x;
        if (tag.find("text-anchor=\"middle\"") != std::string::npos) left = x - width / 2;
        if (tag.find("text-anchor=\"end\"") != std::string::npos) left = x - width;
        EXPECT_GE(left, 0) << text;
        // The 1e-9 absorbs rounding in the sum, for a text that ends exactly at the margin.
        EXPECT_LE(left + width, grafico::default_page_width - grafico::page_margin + 1e-9) << text;
      }
    }
  }
}

}  // namespace

namespace {

// The root element's opening, up to its font.
std::string root_of(const std::string& svg) {
  std::size_t at = svg.find("<svg ");
  return svg.substr(at, svg.find(" font-family", at) - at);
}

// The number the root's attribute `name` states, in mm.
double stated(const std::string& root, const std::string& name) {
  std::size_t at = root.find(" " + name + "=\"");
  return at == std::string::npos ? -1 : std::strtod(root.c_str() + at + name.size() + 3, nullptr);
}

}  // namespace

// The size a figure hands over is the size its root states, so that its
// users never read the document back: with a title block or without, at any
// width (at 120 mm the page grows for its mass curve). A page of 160 mm and
// up with a title block is a third taller than wide (240 by 180), written to
// the micrometre: those texts are worked by hand.
TEST(DrawnFigure, CarriesTheSizeItsRootStates) {
  grafico::StormSummary summary = summary_of(worked_example());
  struct Case {
    double width;
    const char* root;  // nullptr: not worked by hand
  };
  const Case cases[] = {
      {120, nullptr},
      {160, "width=\"160mm\" height=\"213.333mm\" viewBox=\"0 0 160 213.333\""},
      {333.3, "width=\"333.3mm\" height=\"444.4mm\" viewBox=\"0 0 333.3 444.4\""},
      {400, "width=\"400mm\" height=\"533.333mm\" viewBox=\"0 0 400 533.333\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    for (bool title_block : {true, false}) {
      grafico::FigureSources sources{"pluvo.dat", "hietograma_pluvo.dat", {}};
      sources.width = c.width;
      sources.title_block = title_block;
      grafico::DrawnFigure drawn = grafico::draw_figure(summary, sources);
      const std::string root = root_of(drawn.svg);
      EXPECT_EQ(drawn.size.width, c.width);
      EXPECT_NEAR(stated(root, "width"), drawn.size.width, 5e-4) << root;
      EXPECT_NEAR(stated(root, "height"), drawn.size.height, 5e-4) << root;
      EXPECT_NE(root.find(" viewBox=\"0 0 "), std::string::npos) << root;
      if (title_block && c.root) {
        EXPECT_EQ(root, "<svg xmlns=\"http://www.w3.org/2000/svg\" " + std::string(c.root));
        EXPECT_NEAR(drawn.size.height, c.width * 4 / 3, 1e-9);
      }
    }
  }
}

// The IDF curves' figure: 180 by 130 mm, as its header says.
TEST(DrawnFigure, TheIdfFigureCarriesItsSizeToo) {
  grafico::DrawnFigure drawn = grafico::draw_idf_figure({"t", "d", {}});
  EXPECT_EQ(drawn.size.width, 180);
  EXPECT_EQ(drawn.size.height, 130);
  EXPECT_EQ(root_of(drawn.svg),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"180mm\" "
            "height=\"130mm\" viewBox=\"0 0 180 130\"");
}
