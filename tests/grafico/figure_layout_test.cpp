#include "grafico/figure_layout.h"

#include <gtest/gtest.h>

namespace {

using grafico::hyetograph_plot;
using grafico::mass_curve_plot;

TEST(FigureLayout, PanelsLieOnThePage) {
  for (const grafico::Rect& plot : {hyetograph_plot, mass_curve_plot}) {
    EXPECT_GT(plot.left, 0);
    EXPECT_LT(plot.right(), grafico::page_width);
    EXPECT_GT(plot.top, 0);
    EXPECT_LT(plot.bottom(), grafico::page_height);
  }
  EXPECT_LT(hyetograph_plot.bottom(), mass_curve_plot.top);
}

struct ScaleCase {
  grafico::LinearScale scale;
  double value;
  double expected;
};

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

}  // namespace
