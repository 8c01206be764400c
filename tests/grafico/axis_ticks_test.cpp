#include "grafico/axis_ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using grafico::round_axis;

struct AxisCase {
  double low;
  double high;
  int intervals;
  std::vector<std::string> labels;
  double step;
  bool exact_ends = false;
};

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// Groups of three digits are set apart by a narrow no-break space.
#define G "\u202F"

const AxisCase axis_cases[] = {
    // the worked example: times, step depths, cumulative depth, fractions
    {0, 60, 6, {"0", "10", "20", "30", "40", "50", "60"}, 10},
    {0, 43.800001144409208, 5, {"0", "10", "20", "30", "40", "50"}, 10},
    {0, 120.00000000000001, 5, {"0", "20", "40", "60", "80", "100", "120"}, 20},
    {0, 1, 5, {"0", "0,2", "0,4", "0,6", "0,8", "1"}, 0.2},
    // steps of 1, 2 and 5 at other scales
    {0, 6, 5, {"0", "1", "2", "3", "4", "5", "6"}, 1},
    {0, 0.016, 5, {"0", "0,005", "0,01", "0,015", "0,02"}, 0.005},
    {-3, 7, 5, {"\u22124", "\u22122", "0", "2", "4", "6", "8"}, 2},
    {0, 1e7, 5, {"0", "2" G "000" G "000", "4" G "000" G "000", "6" G "000" G "000",
                 "8" G "000" G "000", "10" G "000" G "000"}, 2e6},
    // a range far from zero
    {10000000, 10000060, 6, {"10" G "000" G "000", "10" G "000" G "010", "10" G "000" G "020",
                             "10" G "000" G "030", "10" G "000" G "040", "10" G "000" G "050",
                             "10" G "000" G "060"}, 10},
    // ends made ticks by a smaller round step, where one is near enough
    {0, 45, 6, {"0", "10", "20", "30", "40", "50"}, 10},
    {0, 45, 6, {"0", "5", "10", "15", "20", "25", "30", "35", "40", "45"}, 5, true},
    {0, 60, 6, {"0", "10", "20", "30", "40", "50", "60"}, 10, true},
    {0, 91, 6, {"0", "20", "40", "60", "80", "100"}, 20, true},
    {0, 0.7, 5, {"0", "0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7"}, 0.1, true},
    {30, 1000030, 6, {"0", "200" G "000", "400" G "000", "600" G "000", "800" G "000",
                      "1" G "000" G "000", "1" G "200" G "000"}, 200000, true},
    // nothing to span: a default or a range around the one value
    {0, 0, 5, {"0", "0,2", "0,4", "0,6", "0,8", "1"}, 0.2},
    {nan, 1, 5, {"0", "0,2", "0,4", "0,6", "0,8", "1"}, 0.2},
    {2, 1, 5, {"0", "0,2", "0,4", "0,6", "0,8", "1"}, 0.2},
    {10, 10, 5, {"9,4", "9,6", "9,8", "10", "10,2", "10,4", "10,6"}, 0.2},
};

TEST(AxisTicks, RoundTicksThatCoverTheData) {
  for (const AxisCase& c : axis_cases) {
    SCOPED_TRACE("range [" + std::to_string(c.low) + ", " + std::to_string(c.high) + "]");
    grafico::Axis axis = round_axis(c.low, c.high, c.intervals, c.exact_ends);
    std::vector<std::string> labels;
    for (int i = 0; i < axis.count; ++i) labels.push_back(axis.label(i));
    EXPECT_EQ(labels, c.labels);
    EXPECT_DOUBLE_EQ(axis.step(), c.step);
    if (std::isfinite(c.low) && c.low <= c.high) {
      // Data beyond a tick by rounding noise alone stay at that tick.
      EXPECT_LE(axis.low(), c.low + 1e-9 * axis.step());
      EXPECT_GE(axis.high(), c.high - 1e-9 * axis.step());
    }
  }
}

// Whatever the range, the step is 1, 2 or 5 times a power of ten, the ticks
// cover the range, and there are never more than twice the intervals asked.
TEST(AxisTicks, EveryRangeGetsARoundStep) {
  const double lows[] = {0, -1e-300, 0.001, -5, 1e5, -1e300, 3.7};
  const double spans[] = {1e-300, 1e-9, 0.3, 1, 7, 43.8, 1e6, 1e15, 1e300};
  for (double low : lows) {
    for (double span : spans) {
      double high = low + span;
      if (!std::isfinite(high) || high == low) continue;
      SCOPED_TRACE("low " + std::to_string(low) + " span " + std::to_string(span));
      grafico::Axis axis = round_axis(low, high, 5);
      EXPECT_TRUE(axis.mantissa == 1 || axis.mantissa == 2 || axis.mantissa == 5);
      EXPECT_LE(axis.count, 11);
      EXPECT_GE(axis.count, 2);
      // Ticks are decimals rounded once to binary: allow their last bits.
      EXPECT_LE(axis.low(), low + 1e-9 * axis.step() + 1e-15 * std::fabs(low));
      EXPECT_GE(axis.high(), high - 1e-9 * axis.step() - 1e-15 * std::fabs(high));
    }
  }
}

}  // namespace
