// Alternating blocks: where each block goes, the depth of every window the
// blocks build, a storm worked by hand, and the relation's limits.
#include "hydrology/alternating_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "hydrology/idf.h"
#include "support/doubles.h"
#include "support/pattern_cases.h"

namespace {

using support::describe;
using support::grid_of;
using support::preset;

TEST(AlternatingBlocks, PeakAfterBeforeThenTheSideLeft) {
  // Worked by hand: the largest at the peak, then after, before, after, ...
  struct Case {
    double pico;
    std::int32_t steps;
    std::vector<std::int32_t> order;  // the step of the 1st, 2nd, ... largest
  };
  const Case cases[] = {
      {0.5, 6, {3, 4, 2, 5, 1, 6}},
      {0.5, 5, {3, 4, 2, 5, 1}},
      {0.375, 8, {3, 4, 2, 5, 1, 6, 7, 8}},                  // ⌈3⌉ = 3; before is full first
      {0.375, 12, {5, 6, 4, 7, 3, 8, 2, 9, 1, 10, 11, 12}},  // ⌈4.5⌉ = 5
      {0.0, 4, {1, 2, 3, 4}},
      {1.0, 4, {4, 3, 2, 1}},
      {0.9, 4, {4, 3, 2, 1}},
      {0.3, 1, {1}},
      {0.2, 6, {2, 3, 1, 4, 5, 6}},  // ⌈1.2⌉ = 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("r = " + std::to_string(c.pico) + ", N = " + std::to_string(c.steps));
    const std::int32_t peak = hydrology::peak_step(c.pico, c.steps);
    EXPECT_EQ(peak, c.order[0]);
    for (std::size_t j = 0; j < c.order.size(); ++j) {
      EXPECT_EQ(hydrology::block_step(static_cast<std::int32_t>(j + 1), peak, c.steps), c.order[j])
          << "block " << j + 1;
    }
  }
}

// The whole relation's property: taken from the largest down, the first j
// blocks sit side by side and hold P(j), the depth of j steps that
// design_rainfall gives. Summed largest first, each partial sum is exactly
// P(j): every block is P(j) - P(j - 1), exact (Sterbenz: P(j - 1) >= P(j) / 2
// where P is increasing and concave), so each sum is the representable P(j)
// itself. Summed in time order the window takes at most one rounding a block,
// each of at most half an ulp of a sum below P(j): under j / 2 ulps.
TEST(AlternatingBlocks, EveryWindowOfTheFirstBlocksHoldsItsDesignDepth) {
  std::uint64_t worst_time_order = 0;
  for (const support::PatternCase& c : support::pattern_cases()) {
    SCOPED_TRACE(c.name());
    const hydrology::StepGrid grid = c.grid();
    const hydrology::StepDepths storm = hydrology::alternating_blocks(
        hydrology::intensity_of(c.idf(), c.tempo_retorno), grid, c.pico);
    ASSERT_EQ(storm.depths.size(), static_cast<std::size_t>(grid.steps));
    EXPECT_FALSE(storm.not_concave_from);
    EXPECT_FALSE(storm.falling_at);
    std::vector<std::size_t> largest_first(storm.depths.size());
    std::iota(largest_first.begin(), largest_first.end(), std::size_t{0});
    std::stable_sort(largest_first.begin(), largest_first.end(), [&](std::size_t a, std::size_t b) {
      return storm.depths[a] > storm.depths[b];
    });
    EXPECT_EQ(largest_first[0] + 1,
              static_cast<std::size_t>(hydrology::peak_step(c.pico, grid.steps)));
    double sum = 0;
    std::size_t low = largest_first[0], high = largest_first[0];
    for (std::size_t j = 1; j <= largest_first.size(); ++j) {
      const std::size_t step = largest_first[j - 1];
      low = std::min(low, step);
      high = std::max(high, step);
      ASSERT_EQ(high - low + 1, j) << "the first " << j << " blocks are not side by side";
      sum += storm.depths[step];
      const double expected =
          support::design_depth(c.idf(), c.tempo_retorno, grid.end(static_cast<std::int32_t>(j)));
      EXPECT_EQ(sum, expected) << j << " blocks: " << describe(sum);
      double in_time_order = 0;
      for (std::size_t k = low; k <= high; ++k) in_time_order += storm.depths[k];
      const std::uint64_t apart = support::ulps_apart(in_time_order, expected);
      EXPECT_LE(apart, j / 2) << j << " blocks in time order: " << describe(in_time_order);
      worst_time_order = std::max(worst_time_order, apart);
    }
  }
  RecordProperty("worst_ulps_in_time_order", std::to_string(worst_time_order));
}

// Worked by a small script (Python, pow of the language, the widened
// single-precision coefficients of Tubarão), T = 10 years, steps of 10
// minutes: P(10) = 23.094391928319034, P(20) = 35.28184961694627,
// P(30) = 43.30187627064577, P(40) = 49.20190754872798 mm.
TEST(AlternatingBlocks, HandWorkedStorms) {
  struct Case {
    double duracao, pico;
    std::vector<double> depths;
  };
  const Case cases[] = {
      // peak ⌈1.5⌉ = 2: P(10) there, P(20) - P(10) after, P(30) - P(20) before
      {30, 0.5, {8.020026653699503, 23.094391928319034, 12.187457688627234}},
      // peak ⌈1.5⌉ = 2, then 3, 1, and 4 once the side before is full
      {40, 0.375, {8.020026653699503, 23.094391928319034, 12.187457688627234, 5.90003127808221}},
  };
  const hydrology::Intensity intensity = hydrology::intensity_of(preset(1), 10);
  for (const Case& c : cases) {
    SCOPED_TRACE("D " + std::to_string(c.duracao) + ", r " + std::to_string(c.pico));
    EXPECT_TRUE(support::depths_near(
        hydrology::alternating_blocks(intensity, grid_of(c.duracao, 10), c.pico).depths, c.depths,
        1e-12));
  }
}

// i = k / (t + b)^n with n > 1: P rises while t < b / (n - 1) and is concave
// while t < 2 b / (n - 1) (P'' has the sign of -(2 b + (1 - n) t), by hand).
// Where the increments first grow and first turn negative, by a small
// script (Python) over the same steps: with b = 20, n = 1.2 (rising to 100,
// concave to 200 minutes) in steps of 10, the first negative increment ends
// at 110 and the first that grows at 220; with b = 10, n = 1.5 (rising to 20,
// concave to 40) in steps of 5, at 25 and 50.
TEST(AlternatingBlocks, TellsWhereTheRelationStopsBeingConcaveOrFalls) {
  struct Case {
    hydrology::IdfCoefficients idf;
    double duracao, intervalo;
    std::optional<double> not_concave_from, falling_at;
  };
  const Case cases[] = {
      {{500, 0, 20, 1.2}, 90, 10, std::nullopt, std::nullopt},
      {{500, 0, 20, 1.2}, 120, 10, std::nullopt, 110.0},
      {{500, 0, 20, 1.2}, 300, 10, 220.0, 110.0},
      {{500, 0, 10, 1.5}, 60, 5, 50.0, 25.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("D " + std::to_string(c.duracao));
    const hydrology::StepDepths storm = hydrology::alternating_blocks(
        hydrology::intensity_of(c.idf, 1), grid_of(c.duracao, c.intervalo), 0.5);
    EXPECT_EQ(storm.not_concave_from, c.not_concave_from);
    EXPECT_EQ(storm.falling_at, c.falling_at);
  }
  // A negative return period under a fractional power is no number at all:
  // refused from the first step, never sorted.
  const hydrology::StepDepths no_number = hydrology::alternating_blocks(
      hydrology::intensity_of({120, 0.5, 0, 0}, -10), grid_of(30, 10), 0.5);
  EXPECT_EQ(no_number.falling_at, 10.0);
}

}  // namespace
