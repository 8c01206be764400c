// Huff's mass curves: the console's fourth quartile and the tabulated medians.
#include "hydrology/huff_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "support/doubles.h"

namespace {

using support::describe;

double below(double x) { return std::nextafter(x, -INFINITY); }
double above(double x) { return std::nextafter(x, INFINITY); }
double widened(float x) { return static_cast<double>(x); }

TEST(FourthQuartile, FollowsStraightLinesBetweenTheMeetingPoints) {
  // Where the pieces meet in exact decimal arithmetic. Between two of these
  // points the curve is the straight line through them, up to the binary32
  // rounding of its bounds and coefficients; a wrong slope, constant or bound
  // moves some sample far beyond that.
  struct Point {
    double t, h;
  };
  const Point meeting[] = {{0, 0},       {0.1, 0.04},   {0.35, 0.115}, {0.45, 0.155}, {0.6, 0.245},
                           {0.65, 0.29}, {0.7, 0.35},   {0.75, 0.435}, {0.8, 0.545},  {0.85, 0.74},
                           {0.9, 0.92},  {0.95, 0.975}, {1, 1}};
  constexpr double rounding = 1e-6;
  for (std::size_t i = 0; i + 1 < std::size(meeting); ++i) {
    const Point from = meeting[i];
    const Point to = meeting[i + 1];
    SCOPED_TRACE(describe(from.t) + " to " + describe(to.t));
    for (double fraction : {0.001, 0.125, 0.25, 0.5, 0.75, 0.875, 0.999}) {
      const double t = from.t + fraction * (to.t - from.t);
      const double line = from.h + fraction * (to.h - from.h);
      EXPECT_NEAR(hydrology::fourth_quartile(t), line, rounding) << describe(t);
    }
    for (double t : {below(to.t), to.t, above(to.t)}) {
      EXPECT_NEAR(hydrology::fourth_quartile(t), to.h, rounding) << describe(t);
    }
  }
}

TEST(FourthQuartile, NearestDoublesOfTheDecimalBounds) {
  // Above the binary32 bound: the next piece. At or below: the piece that ends there.
  for (double t : {0.35, 0.45, 0.65, 0.7, 0.9, 0.95}) {
    EXPECT_GT(t, widened(static_cast<float>(t))) << describe(t);
  }
  for (double t : {0.1, 0.6, 0.8, 0.85}) {
    EXPECT_LT(t, widened(static_cast<float>(t))) << describe(t);
  }
  EXPECT_EQ(hydrology::fourth_quartile(0.35), widened(0.4f) * 0.35 - widened(0.025f));
  EXPECT_EQ(hydrology::fourth_quartile(0.1), widened(0.4f) * 0.1);
  EXPECT_EQ(hydrology::fourth_quartile(0.95), 0.95 * 0.5 + 0.5);
}

TEST(FourthQuartile, NoClamping) {
  EXPECT_EQ(hydrology::fourth_quartile(0.0), 0.0);
  EXPECT_TRUE(std::signbit(hydrology::fourth_quartile(-0.0)));
  EXPECT_EQ(hydrology::fourth_quartile(-1.0), -widened(0.4f));
  EXPECT_EQ(hydrology::fourth_quartile(1.0), 1.0);
  EXPECT_EQ(hydrology::fourth_quartile(1.05), 1.025);
  EXPECT_TRUE(std::isnan(hydrology::fourth_quartile(NAN)));
  EXPECT_EQ(hydrology::fourth_quartile(INFINITY), INFINITY);
}

// Worked by hand from the published values: at t = 1/6, a third of the way
// from 0.15 (0.333) to 0.20 (0.500) of the first quartile, 0.333 + 0.167 / 3;
// at t = 0.525, halfway from 0.50 (0.725) to 0.55 (0.805) of the second,
// 0.765; at t = 0.9875, three quarters from 0.95 (0.995) to 1 of the third,
// 0.99875.
TEST(HuffMedianCurves, HandWorkedPoints) {
  EXPECT_NEAR(hydrology::first_quartile(1.0 / 6), 0.333 + 0.167 / 3, 1e-15);
  EXPECT_NEAR(hydrology::second_quartile(0.525), 0.765, 1e-15);
  EXPECT_NEAR(hydrology::third_quartile(0.9875), 0.99875, 1e-15);
}

TEST(HuffMedianCurves, HeldAtTheEndsAndRisingBetween) {
  for (hydrology::MassCurve curve :
       {hydrology::first_quartile, hydrology::second_quartile, hydrology::third_quartile}) {
    EXPECT_EQ(curve(-0.5), 0.0);
    EXPECT_EQ(curve(0.0), 0.0);
    EXPECT_EQ(curve(1.0), 1.0);
    EXPECT_EQ(curve(1.5), 1.0);
    EXPECT_TRUE(std::isnan(curve(NAN)));
    double last = 0;
    for (int step = 1; step <= 4000; ++step) {
      const double t = step / 4000.0;
      EXPECT_GE(curve(t), last) << describe(t);
      last = curve(t);
    }
  }
}

}  // namespace
