// The Chicago storm: its closed forms, the depth of every window around the
// peak, a few storms worked by hand, and the sides that are empty.
#include "hydrology/chicago.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hydrology/idf.h"
#include "support/doubles.h"
#include "support/pattern_cases.h"

namespace {

using support::describe;
using support::grid_of;
using support::preset;

TEST(Chicago, ClosedFormsHoldTheDepthOfEveryWindowLength) {
  const hydrology::IdfCoefficients idf = preset(1);
  const hydrology::Intensity intensity = hydrology::intensity_of(idf, 25);
  for (double length : {1.0, 5.0, 7.5, 10.0, 33.0, 60.0, 120.0, 600.0, 1440.0}) {
    SCOPED_TRACE(describe(length));
    const double expected = support::design_depth(idf, 25, length);
    for (double pico : {0.375, 0.5, 0.25}) {
      const double window = hydrology::chicago_before(intensity, pico, pico * length) +
                            hydrology::chicago_after(intensity, pico, (1 - pico) * length);
      EXPECT_LE(support::ulps_apart(window, expected), 2u) << pico << ": " << describe(window);
    }
    EXPECT_EQ(hydrology::chicago_after(intensity, 0, length), expected);
    EXPECT_EQ(hydrology::chicago_before(intensity, 1, length), expected);
    EXPECT_EQ(hydrology::chicago_before(intensity, 0, length), 0.0);
    EXPECT_EQ(hydrology::chicago_after(intensity, 1, length), 0.0);
    EXPECT_EQ(hydrology::chicago_before(intensity, 0.5, 0), 0.0);
  }
}

// Every window of whole steps around the peak with r of it before the peak
// (a peak inside a step included), the whole storm among them: its steps
// add up to the IDF depth of its length. Each step is a difference of two
// closed forms, one rounding; their sum takes one a step more; the window's
// two sides differ from the design depth by two or so: the bound is the
// step count plus two ulps.
TEST(Chicago, EveryWindowAroundThePeakHoldsItsDesignDepth) {
  std::uint64_t worst = 0;
  for (const support::PatternCase& c : support::pattern_cases()) {
    SCOPED_TRACE(c.name());
    const hydrology::StepGrid grid = c.grid();
    const hydrology::StepDepths storm =
        hydrology::chicago(hydrology::intensity_of(c.idf(), c.tempo_retorno), grid, c.pico);
    ASSERT_EQ(storm.depths.size(), static_cast<std::size_t>(grid.steps));
    EXPECT_FALSE(storm.falling_at);
    const double peak = c.pico * grid.steps;  // in steps, exact for these r
    bool whole_storm = false;
    for (std::int32_t from = 0; from < grid.steps; ++from) {
      for (std::int32_t to = from + 1; to <= grid.steps; ++to) {
        if (from > peak || to < peak || peak - from != c.pico * (to - from)) continue;
        double sum = 0;
        for (std::int32_t k = from; k < to; ++k) sum += storm.depths[static_cast<std::size_t>(k)];
        const double expected =
            support::design_depth(c.idf(), c.tempo_retorno, (to - from) * c.intervalo);
        const std::uint64_t apart = support::ulps_apart(sum, expected);
        EXPECT_LE(apart, static_cast<std::uint64_t>(to - from) + 2)
            << "steps " << from + 1 << " to " << to << ": " << describe(sum);
        worst = std::max(worst, apart);
        whole_storm = whole_storm || (from == 0 && to == grid.steps);
      }
    }
    EXPECT_TRUE(whole_storm);
  }
  RecordProperty("worst_ulps", std::to_string(worst));
}

// Worked by a small script (Python, pow of the language, the widened
// single-precision coefficients of Tubarão), T = 10 years, steps of 10
// minutes, B(τ) = τ i(τ / r) / 60 before the peak and A(τ) = τ i(τ / (1 - r))
// / 60 after it. D = 30, r = 0.5 (peak at 15): B(15) - B(5), B(5) + A(5),
// A(15) - A(5). D = 40, r = 0.375 (peak at 15): B(15) - B(5), B(5) + A(5),
// A(15) - A(5), A(25) - A(15). r = 0 and r = 1: the blocks of P(10), P(20)
// - P(10), P(30) - P(20) from the peak on.
TEST(Chicago, HandWorkedStorms) {
  struct Case {
    double duracao, pico;
    std::vector<double> depths;
  };
  const Case cases[] = {
      {30, 0.5, {10.103742171163368, 23.094391928319034, 10.103742171163368}},
      {40, 0.375, {8.005695293395904, 22.79136647486884, 11.923727192348165, 6.4811185881150735}},
      {30, 0.0, {23.094391928319034, 12.187457688627234, 8.020026653699503}},
      {30, 1.0, {8.020026653699503, 12.187457688627234, 23.094391928319034}},
  };
  const hydrology::Intensity intensity = hydrology::intensity_of(preset(1), 10);
  for (const Case& c : cases) {
    SCOPED_TRACE("D " + std::to_string(c.duracao) + ", r " + std::to_string(c.pico));
    EXPECT_TRUE(support::depths_near(
        hydrology::chicago(intensity, grid_of(c.duracao, 10), c.pico).depths, c.depths, 1e-12));
  }
}

// i = 500 / (t + 20)^1.2: its depth rises to 100 minutes and falls beyond
// (b / (n - 1), by hand). At r = 0.5 a step before the peak holds
// (P(2 τ1) - P(2 τ2)) / 2: a 100-minute storm stays within the rise; in a
// 300-minute one the first step, τ from 150 to 140, is P(300) - P(280) < 0
// halved, whose window is 300 minutes long.
TEST(Chicago, TellsWhereTheDepthFalls) {
  const hydrology::Intensity intensity = hydrology::intensity_of({500, 0, 20, 1.2}, 1);
  EXPECT_FALSE(hydrology::chicago(intensity, grid_of(100, 10), 0.5).falling_at);
  const hydrology::StepDepths storm = hydrology::chicago(intensity, grid_of(300, 10), 0.5);
  ASSERT_TRUE(storm.falling_at);
  EXPECT_EQ(*storm.falling_at, 300.0);
  EXPECT_LT(storm.depths[0], 0.0);
}

}  // namespace
