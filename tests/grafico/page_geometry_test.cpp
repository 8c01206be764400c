// The page for a width and its text blocks, the data's scales on it, and
// where the tallest bar's label goes.
#include "grafico/page_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grafico/data_scales.h"
#include "grafico/label_place.h"

namespace {

// The page at the default width with the default text lines, computed once and only read by the
// tests.
const grafico::PageLayout page = grafico::page_layout(grafico::default_page_width, {});

struct ScaleCase {
  // The four numbers are the domain's start and end, then the page positions they map to: {0, 60,
  // 24, 156} takes 45 to 24 + 132 * 45 / 60 = 123.
  grafico::LinearScale scale;
  double value;
  double expected;
};

const ScaleCase scale_cases[] = {
    {{0, 60, 24, 156}, 0, 24},   {{0, 60, 24, 156}, 60, 156},
    {{0, 60, 24, 156}, 45, 123}, {{0, 60, 24, 152}, 40, 24 + 128.0 * 2 / 3},
    {{0, 50, 130, 50}, 0, 130},  // an upward axis: the page's y grows down
    {{0, 50, 130, 50}, 50, 50},  {{0, 50, 130, 50}, 25, 90},
    {{-10, 10, 0, 100}, 0, 50},  {{5, 5, 10, 20}, 5, 10},  // an empty domain maps to its start
};

TEST(DataScales, LinearScalesMapTheDomainOntoThePage) {
  for (const ScaleCase& c : scale_cases) {
    SCOPED_TRACE("value " + std::to_string(c.value));
    EXPECT_DOUBLE_EQ(c.scale(c.value), c.expected);
  }
}

// A storm of seven rows ten minutes apart, from 0 to 60 minutes, the first without depth.
grafico::StormSummary worked_like_summary() {
  grafico::StormAccumulator accumulator(7);
  // They add up to 120, so the running fraction ends at 1 up to rounding. The largest, 43.8,
  // belongs to the step from 40 to 50 minutes.
  const double depths[] = {0, 7.2, 6.0, 9.0, 15.0, 43.8, 39.0};
  double fraction = 0;
  for (int i = 0; i < 7; ++i) {
    fraction += depths[i] / 120;
    // The curve's row comes first, as fractions of the duration and of the total depth, then the
    // hyetograph's row in minutes and depth.
    accumulator.add({i / 6.0, fraction}, {10.0 * i, depths[i]});
  }
  return accumulator.summary();
}

TEST(DataScales, TheHyetographAxesAreRoundAndStartAtZero) {
  const grafico::Rect& plot = page.hyetograph;
  grafico::HyetographScales scales = grafico::hyetograph_scales(worked_like_summary(), plot);
  EXPECT_EQ(scales.time.low(), 0);
  EXPECT_EQ(scales.time.high(), 60);
  EXPECT_EQ(scales.depth.low(), 0);
  // The next round value above the tallest bar, 43.8; the cumulative axis likewise ends above the
  // total of 120.
  EXPECT_EQ(scales.depth.high(), 50);
  EXPECT_EQ(scales.cumulative.low(), 0);
  // The cumulative depth's ticks on the bars' grid lines: 0, 25 ... 125.
  EXPECT_EQ(scales.cumulative.high(), 125);
  EXPECT_EQ(scales.cumulative.count, scales.depth.count);
  EXPECT_DOUBLE_EQ(scales.x(0), plot.left);
  EXPECT_DOUBLE_EQ(scales.x(60), plot.right());
  // The page's y grows downwards, so zero depth lies at the plot's bottom and the highest tick at
  // its top.
  EXPECT_DOUBLE_EQ(scales.depth_y(0), plot.bottom());
  EXPECT_DOUBLE_EQ(scales.depth_y(50), plot.top);
  EXPECT_DOUBLE_EQ(scales.cumulative_y(125), plot.top);
  // Ticks with the same index must share a height, so that one set of grid lines serves both axes:
  // 25 on the cumulative axis lies level with 10 on the depth axis.
  for (int i = 0; i < scales.depth.count; ++i) {
    EXPECT_DOUBLE_EQ(scales.cumulative_y(scales.cumulative.tick(i)),
                     scales.depth_y(scales.depth.tick(i)));
  }
}

TEST(DataScales, ABarSpansItsStepsAndStandsOnTheZeroLine) {
  const grafico::Rect& plot = page.hyetograph;
  grafico::HyetographScales scales = grafico::hyetograph_scales(worked_like_summary(), plot);
  // The bar's numbers are its start, its end and its depth.
  grafico::Rect r = grafico::bar_rect({40, 50, 43.8}, scales);
  EXPECT_DOUBLE_EQ(r.left, plot.left + plot.width * 40 / 60);
  EXPECT_DOUBLE_EQ(r.right(), plot.left + plot.width * 50 / 60);
  EXPECT_DOUBLE_EQ(r.bottom(), plot.bottom());
  // The expected value is itself a difference of rounded terms, so a small absolute tolerance is
  // used here.
  EXPECT_NEAR(r.top, plot.bottom() - plot.height * 43.8 / 50, 1e-12);
  // A negative depth hangs below the zero line.
  grafico::Rect below = grafico::bar_rect({0, 10, -5}, scales);
  EXPECT_DOUBLE_EQ(below.top, scales.depth_y(0));
  EXPECT_GT(below.height, 0);
  // Kept in a variable so that the summary outlives the pointer taken from it.
  const grafico::StormSummary summary = worked_like_summary();
  const grafico::Bar* tallest = grafico::tallest_bar(summary);
  // ASSERT, because the next line reads through the pointer.
  ASSERT_NE(tallest, nullptr);
  EXPECT_EQ(tallest->depth, 43.8);
}

TEST(DataScales, TheMassCurveAxesRunFromZeroToOne) {
  const grafico::Rect& plot = page.mass_curve;
  grafico::MassCurveScales scales = grafico::mass_curve_scales(worked_like_summary(), plot);
  EXPECT_EQ(scales.time_fraction.low(), 0);
  EXPECT_EQ(scales.time_fraction.high(), 1);
  EXPECT_EQ(scales.depth_fraction.low(), 0);
  EXPECT_EQ(scales.depth_fraction.high(), 1);
  EXPECT_DOUBLE_EQ(scales.x(1), plot.right());
  EXPECT_DOUBLE_EQ(scales.y(1), plot.top);
}

TEST(PageGeometry, TheDefaultPageIsAFullTextWidth) {
  EXPECT_EQ(page.width, 180);
  EXPECT_EQ(page.height, 240);
  EXPECT_EQ(page.hyetograph.left, grafico::text_left);
  EXPECT_EQ(page.hyetograph.width, 128);
  EXPECT_EQ(page.hyetograph.height, 80);
  EXPECT_EQ(page.text_right(), 176);
  EXPECT_EQ(page.key_columns[1], 76);
  EXPECT_EQ(page.key_columns[2], 128);
}

// Whatever the width and the lines, the blocks come top to bottom inside
// the page, and the panels have no empty band between them.
TEST(PageGeometry, BlocksStackDownThePageForEveryWidth) {
  for (double width : {120.0, 160.0, 180.0, 250.0, 400.0}) {
    for (int title : {0, 1, 2}) {
      // Goes two past the most note lines, so that requests beyond that number are laid out too.
      for (int notes = 0; notes <= grafico::most_note_lines + 2; ++notes) {
        SCOPED_TRACE(std::to_string(width) + " mm, " + std::to_string(title) + " title lines, " +
                     std::to_string(notes) + " notes");
        grafico::PageLines lines;
        lines.title = title;
        // A page without title has no subtitle either.
        lines.subtitle = title == 0 ? 0 : 2;
        lines.notes = notes;
        lines.footer = 2;
        // Alternates between one and two lines as the number of notes grows.
        lines.key_detail = notes % 2 + 1;
        grafico::PageLayout p = grafico::page_layout(width, lines);
        EXPECT_EQ(p.width, width);
        // The layout may keep fewer notes than asked for, but not fewer than the smaller of the
        // request and the least number; a request for none therefore gives none.
        EXPECT_LE(p.note_lines, notes);
        EXPECT_GE(p.note_lines, std::min(notes, grafico::least_note_lines));
        if (title > 0) {
          EXPECT_GT(p.key_caption_y, p.subtitle_y + 4);
        }
        EXPECT_GT(p.legend_y,
                  p.key_detail_y + (lines.key_detail - 1) * grafico::place::key_detail_line + 4);
        EXPECT_GT(p.hyetograph.top, p.legend_y + 3);
        EXPECT_EQ(p.hyetograph.right(), width - grafico::right_axis_room);
        double axis_title = p.hyetograph.bottom() + grafico::place::bottom_title;
        if (p.note_lines > 0) {
          EXPECT_GT(p.notes_y - 3, axis_title);
          // The first line stands at notes_y itself, so three notes end two line heights further
          // down.
          double last_note = p.notes_y + (p.note_lines - 1) * grafico::place::note_line;
          EXPECT_GT(p.mass_title_y - 4, last_note);
        }
        // The gap between the panels is the room the titles need.
        EXPECT_LT(p.mass_title_y - axis_title, 11 + p.note_lines * grafico::place::note_line);
        EXPECT_GT(p.mass_curve.top, p.mass_title_y);
        // The small allowance absorbs rounding when the panel is exactly at its least height.
        EXPECT_GE(p.mass_curve.height, grafico::least_mass_curve - 1e-9);
        EXPECT_LT(p.mass_curve.bottom() + 11, p.footer_y - grafico::place::footer_line - 2);
        EXPECT_LE(p.footer_y, p.height - 2);
      }
    }
  }
}

TEST(PageGeometry, APageWithoutTitleIsShorterByItsTitleBlock) {
  grafico::PageLines none;
  // Only the title count changes; the other counts keep the defaults that the titled page also
  // uses.
  none.title = 0;
  grafico::PageLayout untitled = grafico::page_layout(160, none);
  grafico::PageLayout titled = grafico::page_layout(160, {});
  EXPECT_LT(untitled.key_caption_y, 10);
  // Everything below the title block moves up by the same amount: the page loses just the distance
  // the key moves, and the mass curve is not stretched to fill it.
  EXPECT_DOUBLE_EQ(titled.height - untitled.height, titled.key_caption_y - untitled.key_caption_y);
  EXPECT_DOUBLE_EQ(titled.mass_curve.height, untitled.mass_curve.height);
}

TEST(LabelPlace, ASegmentCrossesABoxWhenAnyOfItPassesThrough) {
  // Left, top, width and height: the box spans x from 10 to 20 and y from 10 to 15. The last two
  // cases stop just short of its top edge and just past it.
  const grafico::Rect box{10, 10, 10, 5};
  struct SegmentCase {
    grafico::Point a, b;
    bool crosses;
  };
  const SegmentCase cases[] = {
      {{0, 12}, {30, 12}, true},   // straight across
      {{12, 12}, {13, 13}, true},  // inside
      {{0, 0}, {30, 30}, true},    // a diagonal through it
      {{0, 0}, {9, 30}, false},    // beside it
      {{0, 9}, {30, 9}, false},    // above it
      {{0, 30}, {30, 16}, false},  // a slope that ends below it
      {{15, 0}, {15, 9.9}, false}, {{15, 0}, {15, 10.1}, true},
  };
  for (const SegmentCase& c : cases) {
    EXPECT_EQ(grafico::segment_crosses(c.a, c.b, box), c.crosses)
        << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y;
  }
}

// The label goes above the bar when nothing is in its way, beside the bar
// when the line crosses there or a grid line runs there, and never onto a
// neighbouring bar.
TEST(LabelPlace, TheLabelKeepsClearOfTheLineTheGridAndTheBars) {
  const grafico::Rect plot{20, 50, 100, 80};
  // Spans x from 60 to 70 and stands on the plot's bottom edge at 130, with its top at 80.
  const grafico::Rect bar{60, 80, 10, 50};
  const double width = 15;
  const double size = 2.8;
  auto box_of = [&](const grafico::TextSpot& spot) { return grafico::text_box(spot, width, size); };
  auto crosses = [](const std::vector<grafico::Point>& line, const grafico::Rect& box) {
    // Takes the points in pairs; a line of fewer than two points crosses nothing.
    for (std::size_t i = 1; i < line.size(); ++i) {
      if (grafico::segment_crosses(line[i - 1], line[i], box)) return true;
    }
    return false;
  };

  grafico::LabelSurroundings open;
  open.plot = plot;
  open.bars = {bar};
  grafico::TextSpot above = grafico::peak_label_spot(bar, width, size, open);
  // A smaller y is higher on the page.
  EXPECT_LT(box_of(above).bottom(), bar.top);
  // The spot's x is the text's left edge: centred on the bar's middle at 65, a label 15 wide
  // starts at 57.5.
  EXPECT_NEAR(above.x + width / 2, bar.left + bar.width / 2, 1e-9);

  grafico::LabelSurroundings crossed = open;
  // At the bar's middle the line is at 78 - 8 * 0.45 = 74.4, only 5.6 above the bar's top.
  crossed.line = {{20, 78}, {120, 70}};  // through the place above the bar
  // A neighbour that touches the bar's right side, with its top at 100, so the room beside the bar
  // is free only above that height.
  crossed.bars.push_back({70, 100, 10, 30});
  // The test does not fix which place is chosen, only that it is clear of the line and of both
  // bars.
  grafico::TextSpot spot = grafico::peak_label_spot(bar, width, size, crossed);
  grafico::Rect box = box_of(spot);
  EXPECT_FALSE(crosses(crossed.line, box));
  for (const grafico::Rect& b : crossed.bars) {
    // Two boxes are apart when one lies wholly to one side of the other; shared edges are allowed.
    EXPECT_TRUE(box.right() <= b.left || box.left >= b.right() || box.bottom() <= b.top ||
                box.top >= b.bottom());
  }

  grafico::LabelSurroundings gridded = open;
  gridded.grid_lines = {78.5, 50};  // just above the bar
  box = box_of(grafico::peak_label_spot(bar, width, size, gridded));
  // Strict comparisons: a grid line may not even touch the label's edge.
  for (double y : gridded.grid_lines) EXPECT_TRUE(y < box.top || y > box.bottom()) << y;
}

// The uniform rain's label beside its dashed line, from (20, 100) to
// (120, 50) in a plot 100 by 50 mm: a label 20 mm wide at 2.8 mm is a box
// 2.8 mm high (0.76 above the baseline and 0.24 below), which stands 1.2 mm
// above or below the line at its nearest corner and 1.8 mm or more from the
// mass curve. The spots below are worked by hand from those numbers.
TEST(LabelPlace, TheUniformLabelStandsBesideItsLineClearOfTheCurve) {
  const grafico::Rect plot{20, 50, 100, 50};
  const grafico::Point start{20, 100};
  const grafico::Point end{120, 50};
  const double width = 20;
  const double size = 2.8;
  struct CurveCase {
    const char* name;
    std::vector<grafico::Point> curve;
    double x, baseline;
  };
  const CurveCase cases[] = {
      // Rain late in the storm, the curve far below the line: above the
      // line's middle (70, 75), the box's lower right corner 1.2 mm over it,
      // its top at 75 - 1.2 - 2.8 = 71, its baseline 71 + 2.128.
      {"a curve below the line", {{20, 100}, {70, 98}, {100, 90}, {120, 50}}, 50, 73.128},
      // A curve that crosses the line at its middle, steeply: there it is
      // in the way above the line and below it, and a twentieth of the line
      // to the left, at (65, 77.5), above is clear: top 77.5 - 4 = 73.5.
      {"a curve across the line's middle",
       {{20, 100}, {60, 96}, {70, 75}, {80, 54}, {120, 50}},
       45,
       75.628},
      // The curve on the line itself (one interval): nothing is clear, and
      // the label stands above the middle.
      {"a curve along the line", {start, end}, 50, 73.128},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.name);
    grafico::TextSpot spot = grafico::uniform_label_spot(plot, start, end, width, size, c.curve);
    EXPECT_NEAR(spot.x, c.x, 1e-9);
    EXPECT_NEAR(spot.baseline, c.baseline, 1e-9);
    EXPECT_FALSE(spot.leader);
  }

  // Whatever the curve, a spot that is found is clear of it by 1.8 mm and
  // inside the plot: a curve high on the left and low on the right, through
  // the whole middle of the line, leaves room on neither side there.
  const std::vector<grafico::Point> sweeping = {{20, 100}, {25, 60}, {115, 90}, {120, 50}};
  grafico::TextSpot spot = grafico::uniform_label_spot(plot, start, end, width, size, sweeping);
  grafico::Rect box = grafico::text_box(spot, width, size);
  const grafico::Rect wide{box.left - 1.8, box.top - 1.8, box.width + 3.6, box.height + 3.6};
  for (std::size_t i = 1; i < sweeping.size(); ++i) {
    EXPECT_FALSE(grafico::segment_crosses(sweeping[i - 1], sweeping[i], wide)) << i;
  }
  EXPECT_FALSE(grafico::segment_crosses(start, end, box));
  EXPECT_GE(box.left, plot.left);
  EXPECT_LE(box.right(), plot.right());
  EXPECT_GE(box.top, plot.top);
  EXPECT_LE(box.bottom(), plot.bottom());
}

}  // namespace
