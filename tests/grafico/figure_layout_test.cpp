/*
 * Checks the arithmetic that places the figure's parts on its page, without drawing anything.
 * Storm rows go through an accumulator into a summary, the summary yields rounded axes and scales,
 * and bars are placed with those scales against the fixed rectangles hyetograph_plot and
 * mass_curve_plot. The text tests rest on an estimated width per character, so wrapping and
 * fitting can be worked out by hand. The last test stacks titles, notes and footer, and checks
 * that the mass curve gives way without losing its minimum height.
 */
#include "grafico/figure_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using grafico::hyetograph_plot;
using grafico::mass_curve_plot;

// The scale is built from the two ends of the domain, then the page positions they map to.
struct ScaleCase {
  grafico::LinearScale scale;
  double value;
  double expected;
};

// With 0 to 60 laid on 24 to 156, 45 is three quarters of the way: 24 + 132 * 0.75 = 123.
const ScaleCase scale_cases[] = {
    {{0, 60, 24, 156}, 0, 24},
    {{0, 60, 24, 156}, 60, 156},
    {{0, 60, 24, 156}, 45, 123},
    {{0, 60, 24, 152}, 40, 24 + 128.0 * 2 / 3},
    {{0, 50, 130, 50}, 0, 130},  // an upward axis: the page's y grows down
    {{0, 50, 130, 50}, 50, 50},
    {{0, 50, 130, 50}, 25, 90},
    {{-10, 10, 0, 100}, 0, 50},
    {{5, 5, 10, 20}, 5, 10},  // an empty domain maps to its start
};

TEST(FigureLayout, LinearScalesMapTheDomainOntoThePage) {
  for (const ScaleCase& c : scale_cases) {
    SCOPED_TRACE("value " + std::to_string(c.value));
    EXPECT_DOUBLE_EQ(c.scale(c.value), c.expected);
  }
}

// The depths add up to 120, so each one over 120 is its share and the running fraction ends at 1,
// up to rounding. The first row is at time 0 with depth 0, so the seven rows make six steps, the
// last ending at 60.
grafico::StormSummary worked_like_summary() {
  grafico::StormAccumulator accumulator(7);
  const double depths[] = {0, 7.2, 6.0, 9.0, 15.0, 43.8, 39.0};
  double fraction = 0;
  for (int i = 0; i < 7; ++i) {
    fraction += depths[i] / 120;
    accumulator.add({i / 6.0, fraction}, {10.0 * i, depths[i]});
  }
  return accumulator.summary();
}

TEST(FigureLayout, TheHyetographAxesAreRoundAndStartAtZero) {
  grafico::HyetographScales scales = grafico::hyetograph_scales(worked_like_summary());
  EXPECT_EQ(scales.time.low(), 0);
  EXPECT_EQ(scales.time.high(), 60);
  EXPECT_EQ(scales.depth.low(), 0);
  // The axis ends are rounded outwards from the data: the largest depth, 43.8, gives 50, and the
  // total, 120, gives 125.
  EXPECT_EQ(scales.depth.high(), 50);
  EXPECT_EQ(scales.cumulative.low(), 0);
  // The cumulative depth's ticks on the bars' grid lines: 0, 25 ... 125.
  EXPECT_EQ(scales.cumulative.high(), 125);
  EXPECT_EQ(scales.cumulative.count, scales.depth.count);
  EXPECT_DOUBLE_EQ(scales.x(0), hyetograph_plot.left);
  EXPECT_DOUBLE_EQ(scales.x(60), hyetograph_plot.right());
  EXPECT_DOUBLE_EQ(scales.depth_y(0), hyetograph_plot.bottom());
  EXPECT_DOUBLE_EQ(scales.depth_y(50), hyetograph_plot.top);
  EXPECT_DOUBLE_EQ(scales.cumulative_y(125), hyetograph_plot.top);
  // Equal counts alone would not line the two axes up. The second tick is 10 in depth and 25 in
  // cumulative depth, and both must stand a fifth of the way up.
  for (int i = 0; i < scales.depth.count; ++i) {
    EXPECT_DOUBLE_EQ(scales.cumulative_y(scales.cumulative.tick(i)),
                     scales.depth_y(scales.depth.tick(i)));
  }
}

TEST(FigureLayout, ABarSpansItsStepsAndStandsOnTheZeroLine) {
  grafico::HyetographScales scales = grafico::hyetograph_scales(worked_like_summary());
  grafico::Rect r = grafico::bar_rect({40, 50, 43.8}, scales);
  EXPECT_DOUBLE_EQ(r.left, hyetograph_plot.left + hyetograph_plot.width * 40 / 60);
  EXPECT_DOUBLE_EQ(r.right(), hyetograph_plot.left + hyetograph_plot.width * 50 / 60);
  EXPECT_DOUBLE_EQ(r.bottom(), hyetograph_plot.bottom());
  EXPECT_NEAR(r.top, hyetograph_plot.bottom() - hyetograph_plot.height * 43.8 / 50, 1e-12);
  // A negative depth hangs below the zero line.
  grafico::Rect below = grafico::bar_rect({0, 10, -5}, scales);
  // The zero line is now the top edge and the height stays positive: the sign of the depth only
  // decides which edge rests on zero.
  EXPECT_DOUBLE_EQ(below.top, scales.depth_y(0));
  EXPECT_GT(below.height, 0);
}

TEST(FigureLayout, TheMassCurveAxesRunFromZeroToOne) {
  grafico::MassCurveScales scales = grafico::mass_curve_scales(worked_like_summary());
  EXPECT_EQ(scales.time_fraction.low(), 0);
  EXPECT_EQ(scales.time_fraction.high(), 1);
  EXPECT_EQ(scales.depth_fraction.low(), 0);
  EXPECT_EQ(scales.depth_fraction.high(), 1);
  EXPECT_DOUBLE_EQ(scales.x(1), mass_curve_plot.right());
  EXPECT_DOUBLE_EQ(scales.y(1), mass_curve_plot.top);
}

TEST(FigureLayout, TextIsWrappedAtSpacesAndLongWordsWhereTheyMust) {
  // At 1 mm a character takes 0.58 mm: 10 mm hold 17 characters.
  struct WrapCase {
    const char* text;
    std::vector<std::string> lines;
  };
  // The limit counts characters, not bytes: "ação ação ação" is 14 characters but 20 bytes in
  // UTF-8, and must still share one line. A word too long for a line starts on a new one, which
  // leaves "a" alone, and "/uma/pasta/muito/" fills exactly 17.
  const WrapCase cases[] = {
      {"", {""}},
      {"curto", {"curto"}},
      {"Tempo desde o início da chuva", {"Tempo desde o", "início da chuva"}},
      {"/uma/pasta/muito/longa/pluvo.dat", {"/uma/pasta/muito/", "longa/pluvo.dat"}},
      {"a /uma/pasta/muito/longa/pluvo.dat", {"a", "/uma/pasta/muito/", "longa/pluvo.dat"}},
      {"ação ação ação ação", {"ação ação ação", "ação"}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> lines = grafico::wrap_text(c.text, 10, 1);
    EXPECT_EQ(lines, c.lines);
    for (const std::string& line : lines) EXPECT_LE(grafico::estimated_width(line, 1), 10);
  }
}

TEST(FigureLayout, TextIsFittedBySizeThenCut) {
  grafico::FittedText same = grafico::fit_text("120 mm", 50, 5.6, 3.2);
  EXPECT_EQ(same.text, "120 mm");
  EXPECT_EQ(same.size, 5.6);
  // Sixteen characters at 5.6 need 16 * 0.58 * 5.6 = 51.97, just over 50, so the size drops to
  // 5.387.
  grafico::FittedText smaller = grafico::fit_text("1,797 \u00D7 10\u00B3\u2070\u2078 mm", 50, 5.6, 3.2);
  EXPECT_EQ(smaller.text, "1,797 \u00D7 10\u00B3\u2070\u2078 mm");
  EXPECT_LT(smaller.size, 5.6);
  // As large as fits, to the micrometre the document writes sizes in.
  EXPECT_LE(grafico::estimated_width(smaller.text, smaller.size), 50);
  EXPECT_GT(grafico::estimated_width(smaller.text, smaller.size + 0.001), 50);
  // Even at the smallest size, 3.2, a hundred letters need 185.6, so the text itself is shortened.
  grafico::FittedText cut = grafico::fit_text(std::string(100, 'x'), 50, 5.6, 3.2);
  EXPECT_EQ(cut.size, 3.2);
  EXPECT_LE(grafico::estimated_width(cut.text, cut.size), 50);
  // The ellipsis is three bytes long in UTF-8.
  EXPECT_EQ(cut.text.substr(cut.text.size() - 3), "\u2026");
}

TEST(FigureLayout, NotesPushTheMassCurveDownWithinThePage) {
  grafico::PageLayout plain = grafico::page_layout(1, 1, 0);
  EXPECT_EQ(plain.hyetograph.top, hyetograph_plot.top);
  EXPECT_EQ(plain.mass_curve.top, mass_curve_plot.top);
  EXPECT_EQ(plain.mass_curve.bottom(), mass_curve_plot.bottom());
  grafico::PageLayout three = grafico::page_layout(1, 1, 3);
  EXPECT_EQ(three.mass_curve.top, mass_curve_plot.top);
  EXPECT_GT(grafico::page_layout(1, 1, 4).mass_curve.top, mass_curve_plot.top);
  // Goes past most_note_lines to cover requests for more notes than the page takes, with the other
  // blocks at their largest. Lines may be dropped, but never from the first five.
  for (int notes = 0; notes <= grafico::most_note_lines + 2; ++notes) {
    SCOPED_TRACE(notes);
    grafico::PageLayout page = grafico::page_layout(
        grafico::most_title_lines, grafico::most_subtitle_lines, notes, grafico::most_footer_lines);
    EXPECT_LE(page.note_lines, notes);
    EXPECT_GE(page.note_lines, std::min(notes, 5));
    // With no notes this lies one line above notes_y, so the comparison below still has a position
    // to use.
    double last_note = page.notes_y + (page.note_lines - 1) * page.note_line;
    EXPECT_GT(page.mass_title_y, last_note + 4);
    EXPECT_GE(page.mass_curve.height, 30);
    EXPECT_LT(page.mass_curve.bottom() + 11, page.footer_y - page.footer_line - 2);
  }
}

}  // namespace
