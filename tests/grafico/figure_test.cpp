// The figure of the built programs: a well-formed SVG that a real browser
// draws with the tallest bar where the data put it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "grafico/data_scales.h"
#include "grafico/figure_colours.h"
#include "grafico/page_geometry.h"
#include "grafico/record_parser.h"
#include "grafico/storm_summary.h"
#include "grafico_test/browser_screenshot.h"
#include "grafico_test/folder_summary.h"
#include "grafico_test/png_image.h"
#include "grafico_test/program_runner.h"
#include "support/require_tool.h"
#include "support/svg_check.h"

namespace {

using grafico_test::Folder;
using grafico_test::Result;

constexpr std::size_t one_megabyte = 1 << 20;

using grafico_test::summary_of_files;

constexpr const char* no_xml_parser =
    "xmllint is not installed (Debian: apt-get install libxml2-utils; .ci/run installs it)";

std::string xml_parser_missing() {
  return grafico_test::have_command("xmllint") ? "" : no_xml_parser;
}

// Checked by libxml2's parser.
void expect_well_formed(const std::string& svg_path) {
  Folder here;
  Result lint = grafico_test::run(here, "xmllint", {"--noout", svg_path});
  EXPECT_EQ(lint.status, 0) << lint.err;
  EXPECT_EQ(lint.err, "");
}

// The two tables of a storm whose largest step is where the test says.
struct Storm {
  const char* name;
  std::string answers;              // for pluvo, or empty
  std::vector<double> step_depths;  // otherwise: the steps, 5 minutes each
};

void write_storm(const Folder& folder, const Storm& storm) {
  if (!storm.answers.empty()) {
    ASSERT_EQ(grafico_test::run_pluvo(folder, storm.answers).status, 0);
    return;
  }
  std::string curve = grafico_test::record(0, 0);
  std::string hyetograph = grafico_test::record(0, 0);
  double total = 0;
  for (double depth : storm.step_depths) total += depth;
  double cumulative = 0;
  double steps = static_cast<double>(storm.step_depths.size());
  for (std::size_t i = 0; i < storm.step_depths.size(); ++i) {
    cumulative += storm.step_depths[i];
    double step = static_cast<double>(i + 1);
    curve += grafico_test::record(step / steps, cumulative / total);
    hyetograph += grafico_test::record(5 * step, storm.step_depths[i]);
  }
  folder.write("pluvo.dat", curve);
  folder.write("hietograma_pluvo.dat", hyetograph);
}

const Storm storms[] = {
    {"the worked example, largest step from 40 to 50 minutes", grafico_test::worked_answers, {}},
    {"largest step second of eight", "", {4, 30, 12, 8, 6, 3, 2, 1}},
    {"largest step first of three", "", {9, 2, 1}},
};

TEST(Figure, IsWellFormedAndSmall) {
  REQUIRE_TOOL(xml_parser_missing());
  for (const Storm& storm : storms) {
    SCOPED_TRACE(storm.name);
    Folder folder;
    write_storm(folder, storm);
    Result result = grafico_test::run_grafico(folder);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    ASSERT_TRUE(folder.exists("hietograma_pluvo.svg"));
    EXPECT_LT(folder.read("hietograma_pluvo.svg").size(), one_megabyte);
    expect_well_formed(folder.file("hietograma_pluvo.svg"));
  }
}

TEST(Figure, ABrowserDrawsTheTallestBarWhereTheDataPutIt) {
  REQUIRE_TOOL(grafico_test::browser_missing());
  for (const Storm& storm : storms) {
    SCOPED_TRACE(storm.name);
    Folder folder;
    write_storm(folder, storm);
    Result result = grafico_test::run_grafico(folder);
    ASSERT_EQ(result.status, 0) << result.err;
    std::string svg_path = folder.file("hietograma_pluvo.svg");

    // The page is 180 mm by 240 mm at the CSS 96 pixels an inch.
    constexpr double pixels_per_mm = 96 / 25.4;
    std::string png = folder.file("figure.png");
    std::string log;
    ASSERT_TRUE(grafico_test::screenshot(svg_path, 700, 930, png, log)) << log;
    grafico_test::Image image;
    std::string problem;
    ASSERT_TRUE(grafico_test::decode_png(folder.read("figure.png"), image, problem)) << problem;
    ASSERT_GE(image.width, 680);
    ASSERT_GE(image.height, 907);

    // Not blank: ink on a good part of the page, dark text in the title.
    std::size_t inked = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        grafico_test::Pixel p = image.at(x, y);
        if (p.r + p.g + p.b < 3 * 235) ++inked;
      }
    }
    double total_pixels = static_cast<double>(image.width) * image.height;
    EXPECT_GT(static_cast<double>(inked) / total_pixels, 0.03);
    std::size_t title_ink = 0;
    for (int y = static_cast<int>(6 * pixels_per_mm); y < 13 * pixels_per_mm; ++y) {
      for (int x = static_cast<int>(24 * pixels_per_mm); x < 90 * pixels_per_mm; ++x) {
        grafico_test::Pixel p = image.at(x, y);
        if (p.r + p.g + p.b < 3 * 80) ++title_ink;
      }
    }
    EXPECT_GT(title_ink, 200u);

    // The bars are the blue that stands on the zero line: in each column of
    // the plot, go up from just above it through bar-coloured pixels, across
    // the few where the cumulative line crosses the bar.
    const long bar_colour = std::strtol(grafico::colour::bars + 1, nullptr, 16);
    auto is_bar = [&](grafico_test::Pixel p) {
      return std::abs(p.r - (bar_colour >> 16)) < 16 &&
             std::abs(p.g - ((bar_colour >> 8) & 0xFF)) < 16 &&
             std::abs(p.b - (bar_colour & 0xFF)) < 16;
    };
    const grafico::Rect plot = grafico::page_layout(grafico::default_page_width, {}).hyetograph;
    int base = static_cast<int>(std::lround(plot.bottom() * pixels_per_mm)) - 2;
    int tallest_column = -1;
    int tallest_height = 0;
    int bar_columns = 0;
    for (int x = static_cast<int>(plot.left * pixels_per_mm);
         x < static_cast<int>(plot.right() * pixels_per_mm); ++x) {
      constexpr int widest_crossing = 14;
      int height = 0;
      for (int up = 0, gap = 0; base - up > 0 && gap <= widest_crossing; ++up) {
        if (is_bar(image.at(x, base - up))) {
          height = up + 1;
          gap = 0;
        } else {
          ++gap;
        }
      }
      if (height > 0) ++bar_columns;
      if (height > tallest_height) {
        tallest_height = height;
        tallest_column = x;
      }
    }
    ASSERT_GT(tallest_column, 0) << "no bar in the picture";
    EXPECT_GT(bar_columns, 20);

    // Where the data put the tallest bar, through the figure's own scales.
    grafico::StormSummary summary = summary_of_files(folder);
    grafico::HyetographScales scales = grafico::hyetograph_scales(summary, plot);
    const grafico::Bar* tallest = &summary.bars.front();
    for (const grafico::Bar& bar : summary.bars) {
      if (bar.depth > tallest->depth) tallest = &bar;
    }
    EXPECT_EQ(tallest->end_time, summary.largest_step_end);
    grafico::Rect expected = grafico::bar_rect(*tallest, scales);
    EXPECT_GE(tallest_column, expected.left * pixels_per_mm - 1);
    EXPECT_LE(tallest_column, expected.right() * pixels_per_mm + 1);
    double top = base - tallest_height + 1;
    EXPECT_NEAR(top, expected.top * pixels_per_mm, 2.5);
  }
}

TEST(Figure, ALargeTableIsGroupedIntoAtMost2000BarsAndStaysSmall) {
  REQUIRE_TOOL(xml_parser_missing());
  Folder folder;
  // 100 001 rows: 100 000 steps of a minute.
  ASSERT_EQ(grafico_test::run_pluvo(folder, "0\n120 0 0 0\n10\n100000\n1\n0\n").status, 0);
  Result result = grafico_test::run_grafico(folder);
  ASSERT_EQ(result.status, 0) << result.err;
  std::string svg = folder.read("hietograma_pluvo.svg");
  EXPECT_LT(svg.size(), one_megabyte);
  EXPECT_NE(svg.find("cada barra soma 50 intervalos (2000 barras para "
                     "100\u202F000 intervalos)"),
            std::string::npos);
  EXPECT_NE(svg.find("Altura por barra (mm)"), std::string::npos);
  EXPECT_NE(svg.find(">Altura por barra (à esquerda)</text>"), std::string::npos);
  EXPECT_EQ(svg.find("Altura do intervalo"), std::string::npos);
  // One subpath a bar.
  std::size_t begin = svg.find("id=\"barras\"");
  ASSERT_NE(begin, std::string::npos);
  std::size_t end = svg.find("/>", begin);
  std::size_t bars = 0;
  for (std::size_t at = svg.find('M', begin); at < end; at = svg.find('M', at + 1)) ++bars;
  EXPECT_EQ(bars, 2000u);
  expect_well_formed(folder.file("hietograma_pluvo.svg"));
}

// A storm of zero duration holds NaN times: the figure is still drawn, with
// a note naming the values left out.
TEST(Figure, ValuesThatAreNotFiniteAreNamedInANote) {
  REQUIRE_TOOL(xml_parser_missing());
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder, "0\n120 0 0 0\n10\n0\n10\n0\n").status, 0);
  ASSERT_NE(folder.read("pluvo.dat").find("NaN"), std::string::npos);
  Result result = grafico_test::run_grafico(folder);
  ASSERT_EQ(result.status, 0) << result.err;
  std::string svg = folder.read("hietograma_pluvo.svg");
  EXPECT_NE(svg.find("Valores não finitos, desenhados como lacunas:"), std::string::npos);
  EXPECT_NE(svg.find("pluvo.dat: 1 NaN na 1.ª coluna (primeiro na linha 1); 1 NaN na 2.ª coluna"),
            std::string::npos);
  EXPECT_NE(svg.find("hietograma_pluvo.dat: 1 NaN no tempo (primeiro na linha 1)"),
            std::string::npos);
  expect_well_formed(folder.file("hietograma_pluvo.svg"));
}

// Storms at the ends of the doubles, as pluvo writes them: times up to
// 1.7e308 with depths that overflow, and steps of subnormal length.
TEST(Figure, ExtremeFiniteStormsGiveFiniteCoordinates) {
  REQUIRE_TOOL(xml_parser_missing());
  const char* answers[] = {"0\n120 0 0 0\n10\n1.7e308\n1.7e307\n0\n",
                           "0\n120 0 0 0\n10\n2e-323\n5e-324\n0\n"};
  for (const char* storm : answers) {
    SCOPED_TRACE(storm);
    Folder folder;
    ASSERT_EQ(grafico_test::run_pluvo(folder, storm).status, 0);
    Result result = grafico_test::run_grafico(folder);
    ASSERT_EQ(result.status, 0) << result.err;
    std::string svg = folder.read("hietograma_pluvo.svg");
    EXPECT_EQ(support::svg_problem(svg), "");
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    expect_well_formed(folder.file("hietograma_pluvo.svg"));
  }
}

// The footer names the program that drew the figure and its version (1.0.0,
// the project's), as the SWMM block and --version do.
TEST(Figure, TheFooterNamesPluvoGrafico) {
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder, grafico_test::worked_answers).status, 0);
  ASSERT_EQ(grafico_test::run_grafico(folder).status, 0);
  EXPECT_NE(
      folder.read("hietograma_pluvo.svg")
          .find("dados de pluvo.dat e hietograma_pluvo.dat \u00B7 pluvo-grafico 1.0.0</text>"),
      std::string::npos);
}

// 60 minutes in steps of 7: the figure is drawn, with the warning on
// standard error, and the exit status is still success.
TEST(Figure, ATablePastItsDurationIsDrawnWithAWarning) {
  REQUIRE_TOOL(xml_parser_missing());
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder, "0\n120 0 0 0\n10\n60\n7\n0\n").status, 0);
  Result result = grafico_test::run_grafico(folder);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "pluvo-grafico: aviso: o intervalo de 7 min não divide a duração de 60 min: a tabela "
            "vai até 63 min e seus 9 intervalos somam 123 mm, não a precipitação de projeto de "
            "120 mm (a curva de massa termina em 1,05 / 1,025)\n");
  std::string svg = folder.read("hietograma_pluvo.svg");
  EXPECT_NE(svg.find("Atenção: o intervalo de 7 min"), std::string::npos);
  EXPECT_NE(svg.find("Duração 60 min \u00B7 precipitação de projeto 120 mm \u00B7 9 intervalos "
                     "de 7 min"),
            std::string::npos);
  expect_well_formed(folder.file("hietograma_pluvo.svg"));
}

// Tubarão, 25 years, 60 minutes in one step of 90: a count of one is said
// in the singular in every output and on standard error.
TEST(Figure, OneIntervalIsOneIntervalEverywhere) {
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder, "1\n25\n60\n90\n0\n").status, 0);
  Result result = grafico_test::run_grafico(folder, {"--relatorio", "--swmm"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string outputs[] = {result.err, folder.read("hietograma_pluvo.svg"),
                                 folder.read("hietograma_pluvo.html"),
                                 folder.read("hietograma_pluvo_swmm.txt")};
  for (const std::string& text : outputs) {
    EXPECT_NE(text.find("a tabela vai até 90 min e seu 1 intervalo soma 86"), std::string::npos)
        << text.substr(0, 400);
    EXPECT_EQ(text.find("1 intervalos"), std::string::npos) << text.substr(0, 400);
  }
}

}  // namespace
