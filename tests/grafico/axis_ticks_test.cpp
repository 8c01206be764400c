#include "grafico/axis_ticks.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

using grafico::round_axis;

std::string grafico_test_hex(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

struct AxisCase {
  double low;
  double high;
  int intervals;
  std::vector<std::string> labels;
  double step;
  grafico::AxisEnds ends = grafico::AxisEnds::round;
};

constexpr grafico::AxisEnds at_data = grafico::AxisEnds::data;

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
    {0,
     1e7,
     5,
     {"0", "2" G "000" G "000", "4" G "000" G "000", "6" G "000" G "000", "8" G "000" G "000",
      "10" G "000" G "000"},
     2e6},
    // a range far from zero
    {10000000,
     10000060,
     6,
     {"10" G "000" G "000", "10" G "000" G "010", "10" G "000" G "020", "10" G "000" G "030",
      "10" G "000" G "040", "10" G "000" G "050", "10" G "000" G "060"},
     10},
    // ends made ticks by a smaller round step, where one is near enough
    {0, 45, 6, {"0", "10", "20", "30", "40", "50"}, 10},
    {0, 45, 6, {"0", "5", "10", "15", "20", "25", "30", "35", "40", "45"}, 5, at_data},
    {0, 60, 6, {"0", "10", "20", "30", "40", "50", "60"}, 10, at_data},
    {0, 91, 6, {"0", "20", "40", "60", "80", "100"}, 20},
    {0, 0.7, 5, {"0", "0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7"}, 0.1, at_data},
    {30,
     1000030,
     6,
     {"0", "200" G "000", "400" G "000", "600" G "000", "800" G "000", "1" G "000" G "000",
      "1" G "200" G "000"},
     200000},
    // ends at the data: the round ticks inside, the end apart
    {0, 91, 6, {"0", "20", "40", "60", "80"}, 20, at_data},
    {0, 63, 6, {"0", "10", "20", "30", "40", "50", "60"}, 10, at_data},
    {0, 1440, 6, {"0", "200", "400", "600", "800", "1000", "1200", "1400"}, 200, at_data},
    {30,
     1000030,
     6,
     {"200" G "000", "400" G "000", "600" G "000", "800" G "000", "1" G "000" G "000"},
     200000,
     at_data},
    // nothing to span: a default or a range around the one value
    {0, 0, 5, {"0", "0,2", "0,4", "0,6", "0,8", "1"}, 0.2},
    {nan, 1, 5, {"0", "0,2", "0,4", "0,6", "0,8", "1"}, 0.2},
    {2, 1, 5, {"0", "0,2", "0,4", "0,6", "0,8", "1"}, 0.2},
    {10, 10, 5, {"9,4", "9,6", "9,8", "10", "10,2", "10,4", "10,6"}, 0.2},
};

TEST(AxisTicks, RoundTicksThatCoverTheData) {
  for (const AxisCase& c : axis_cases) {
    SCOPED_TRACE("range [" + std::to_string(c.low) + ", " + std::to_string(c.high) + "]");
    grafico::Axis axis = round_axis(c.low, c.high, c.intervals, c.ends);
    std::vector<std::string> labels;
    for (int i = 0; i < axis.count; ++i) labels.push_back(axis.label(i));
    EXPECT_EQ(labels, c.labels);
    EXPECT_DOUBLE_EQ(axis.step(), c.step);
    if (c.ends == at_data) {
      EXPECT_EQ(axis.low(), c.low);
      EXPECT_EQ(axis.high(), c.high);
      EXPECT_EQ(axis.end_apart(), axis.tick(axis.count - 1) != c.high);
    } else if (std::isfinite(c.low) && c.low < c.high) {
      EXPECT_EQ(axis.low(), axis.tick(0));
      EXPECT_EQ(axis.high(), axis.tick(axis.count - 1));
      EXPECT_FALSE(axis.end_apart());
    }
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

// The standard library's reading of a decimal: from_chars where the library
// has it for doubles, else strtod (the web build's, musl's, rounds once too).
double library_reading(const std::string& text) {
  double value = 0;
#ifdef __cpp_lib_to_chars
  std::from_chars(text.data(), text.data() + text.size(), value);
#else
  value = std::strtod(text.c_str(), nullptr);
#endif
  return value;
}

// A tick is its decimal rounded once, at every scale: n * 10^e with 10^e
// inexact rounds twice when 10^e is rounded first.
TEST(AxisTicks, TicksAreTheNearestDoublesOfTheirDecimals) {
  for (int exponent = -320; exponent <= 300; exponent += 7) {
    for (const char* mantissa : {"1", "3.7", "6.3"}) {
      std::string high = mantissa;
      high += 'e';
      high += std::to_string(exponent);
      grafico::Axis axis = round_axis(0, library_reading(high), 7);
      for (int i = 0; i < axis.count; ++i) {
        std::string decimal = std::to_string((axis.first + i) * axis.mantissa);
        decimal += 'e';
        decimal += std::to_string(axis.exponent);
        EXPECT_EQ(axis.tick(i), library_reading(decimal)) << decimal;
      }
    }
  }
}

constexpr double largest = std::numeric_limits<double>::max();
constexpr double smallest = std::numeric_limits<double>::denorm_min();

// Ranges up to the ends of the doubles: every tick and both ends finite,
// the ends around the data, the ticks inside the ends, and labels of a
// sane length.
TEST(AxisTicks, RangesAtTheEndsOfTheDoublesGiveFiniteAxes) {
  struct Range {
    double low;
    double high;
  };
  const Range ranges[] = {
      {0, 1.7e308},           {0, largest},       {-largest, largest},
      {-largest, 0},          {largest, largest}, {-largest, -largest},
      {smallest, smallest},   {0, smallest},      {0, 2e-323},
      {-smallest, smallest},  {1e-310, 1e-308},   {1.7e307, 1.7e308},
      {largest / 2, largest}, {0, 1e-300},        {1e300, 1e300},
  };
  for (const Range& r : ranges) {
    for (grafico::AxisEnds ends : {grafico::AxisEnds::round, at_data}) {
      SCOPED_TRACE(grafico_test_hex(r.low) + " " + grafico_test_hex(r.high) +
                   (ends == at_data ? " at data" : " round"));
      grafico::Axis axis = round_axis(r.low, r.high, 6, ends);
      ASSERT_TRUE(std::isfinite(axis.low()));
      ASSERT_TRUE(std::isfinite(axis.high()));
      EXPECT_LT(axis.low(), axis.high());
      // Data or ticks beyond an end by rounding noise alone stay there.
      double noise = 1e-9 * axis.step();
      EXPECT_LE(axis.low(), r.low + noise);
      EXPECT_GE(axis.high(), r.high - noise);
      EXPECT_LE(axis.count, 13);
      for (int i = 0; i < axis.count; ++i) {
        double tick = axis.tick(i);
        ASSERT_TRUE(std::isfinite(tick)) << i;
        EXPECT_GE(tick, axis.low() - noise);
        EXPECT_LE(tick, axis.high() + noise);
        EXPECT_LE(axis.label(i).size(), 40u) << axis.label(i);
      }
    }
  }
}

// The right axis of the hyetograph: its ticks on the left axis's, at a
// round step, covering its own data.
TEST(AxisTicks, AnAlignedAxisHasItsTicksWhereTheOtherHas) {
  struct AlignedCase {
    double other_high;
    double low;
    double high;
    std::vector<std::string> labels;
  };
  const AlignedCase cases[] = {
      {43.8, 0, 120.00000000000001, {"0", "25", "50", "75", "100", "125"}},
      {43.8, 0, 123, {"0", "25", "50", "75", "100", "125"}},
      {7.3, 0, 60, {"0", "15", "30", "45", "60"}},
      {7.3, 0, 61, {"0", "20", "40", "60", "80"}},
      {1, 0, 1, {"0", "0,2", "0,4", "0,6", "0,8", "1"}},
      {5, 0, 0, {"0", "1", "2", "3", "4", "5"}},
      {largest, 0, largest, {}},
  };
  for (const AlignedCase& c : cases) {
    SCOPED_TRACE(c.high);
    grafico::Axis other = round_axis(0, c.other_high, 5);
    grafico::Axis axis = grafico::aligned_axis(other, c.low, c.high);
    EXPECT_LE(axis.low(), c.low);
    EXPECT_GE(axis.high(), c.high);
    ASSERT_TRUE(std::isfinite(axis.high()));
    if (c.labels.empty()) continue;
    std::vector<std::string> labels;
    for (int i = 0; i < axis.count; ++i) labels.push_back(axis.label(i));
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(axis.count, other.count);
    EXPECT_EQ(axis.first, other.first);
  }
}

}  // namespace
