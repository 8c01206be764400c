// Huff's tabulated medians against the published 5 % table itself (read from
// its file when the build is configured), and the console's fourth quartile
// beside that table's fourth column.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "hydrology/huff_curves.h"
#include "hydrology/patterns.h"
#include "support/doubles.h"

namespace {

using support::describe;

struct PublishedRow {
  double t, q1, q2, q3, q4;
};

constexpr PublishedRow published[] = {
#include "huff_quartis.inc"
};

TEST(HuffMedianCurves, GiveThePublishedValueAtEveryMultipleOfFivePercent) {
  ASSERT_EQ(std::size(published), 21u);
  for (std::size_t j = 0; j < std::size(published); ++j) {
    const PublishedRow& row = published[j];
    SCOPED_TRACE(describe(row.t));
    // The decimal as written and j / 20 are the same double.
    EXPECT_EQ(row.t, static_cast<double>(j) / 20);
    EXPECT_EQ(hydrology::first_quartile(row.t), row.q1);
    EXPECT_EQ(hydrology::second_quartile(row.t), row.q2);
    EXPECT_EQ(hydrology::third_quartile(row.t), row.q3);
    EXPECT_EQ(hydrology::huff_curve(hydrology::Pattern::huff1, row.t), row.q1);
  }
}

TEST(HuffMedianCurves, AreStraightBetweenThePublishedValues) {
  using Curve = double (*)(double);
  constexpr std::array<Curve, 3> curves = {hydrology::first_quartile, hydrology::second_quartile,
                                           hydrology::third_quartile};
  for (std::size_t j = 0; j + 1 < std::size(published); ++j) {
    const PublishedRow& from = published[j];
    const PublishedRow& to = published[j + 1];
    const std::array<double, 3> low = {from.q1, from.q2, from.q3};
    const std::array<double, 3> high = {to.q1, to.q2, to.q3};
    for (double fraction : {0.001, 0.25, 0.5, 0.9, 0.999}) {
      const double t = from.t + fraction * (to.t - from.t);
      for (std::size_t q = 0; q < curves.size(); ++q) {
        // A straight line through the two values, to the rounding of a few
        // operations on numbers below 1.
        EXPECT_NEAR(curves[q](t), low[q] + fraction * (high[q] - low[q]), 1e-15)
            << "quartile " << q + 1 << " at " << describe(t);
      }
    }
  }
}

// The console's curve is twelve straight pieces; at each of its bounds it
// meets the published fourth column, except at 0.90, where the console has
// 0.92 and the table 0.94. huff4 stays the console's curve.
TEST(HuffMedianCurves, FourthColumnMeetsTheConsoleCurveAtItsBoundsButOne) {
  constexpr double bounds[] = {0.1, 0.35, 0.45, 0.6, 0.65, 0.7, 0.75, 0.8, 0.85, 0.95, 1.0};
  constexpr double rounding = 1e-6;  // the widened single-precision constants
  for (double bound : bounds) {
    const PublishedRow& row = published[static_cast<std::size_t>(std::lround(bound * 20))];
    ASSERT_EQ(row.t, bound);
    EXPECT_NEAR(hydrology::fourth_quartile(bound), row.q4, rounding) << describe(bound);
  }
  const PublishedRow& ninety = published[18];
  ASSERT_EQ(ninety.t, 0.9);
  EXPECT_EQ(ninety.q4, 0.94);
  EXPECT_NEAR(hydrology::fourth_quartile(0.9), 0.92, rounding);
  EXPECT_EQ(hydrology::huff_curve(hydrology::Pattern::huff4, 0.9), hydrology::fourth_quartile(0.9));
}

}  // namespace
