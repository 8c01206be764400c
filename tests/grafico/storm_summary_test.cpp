/*
 * Feeds small tables of known numbers to a StormAccumulator, one curve row with one hyetograph row
 * at a time, and checks the summary read after the last of them. The accumulator is built with the
 * number of rows, so the steps to a bar can be settled before the first row comes. The first row
 * is where the storm starts: a table of n rows has n - 1 steps. The cases go from exact values
 * through the edges of the grouping and values that are not finite to tables of millions of rows.
 */
#include "grafico/storm_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using grafico::Row;
using grafico::StormAccumulator;

// The worked example's tables: pluvo.dat, then hietograma_pluvo.dat.
const Row worked_curve[] = {
    {0.0, 0.0},
    {0.16666666666666666, 6.0000001763304070e-2},
    {0.33333333333333331, 0.11000000375012556},
    {0.5, 0.18500000983476639},
    {0.66666666666666663, 0.31000002225240064},
    {0.83333333333333337, 0.67500003178914403},
    {1.0, 1.0},
};
const Row worked_hyetograph[] = {
    {0, 0},
    {10, 7.2000002115964881},
    {20, 6.0000002384185782},
    {30, 9.0000007301569003},
    {40, 15.000001490116111},
    {50, 43.800001144409208},
    {60, 38.999996185302720},
};

// Doubles are compared with no tolerance, so the expected sum is built in table order: the same
// depths added in another order could round to another last digit.
TEST(StormSummary, TheWorkedExampleGetsOneBarAStep) {
  StormAccumulator accumulator(7);
  for (int i = 0; i < 7; ++i) accumulator.add(worked_curve[i], worked_hyetograph[i]);
  const grafico::StormSummary& s = accumulator.summary();
  EXPECT_EQ(s.rows, 7u);
  EXPECT_EQ(s.steps, 6u);
  EXPECT_EQ(s.steps_per_bar, 1u);
  ASSERT_EQ(s.bars.size(), 6u);
  double cumulative = 0;
  // Bar i lies between rows i and i + 1: bar 4 goes from 40 to 50 and has the 43.8 mm of row 5.
  // The two lines have one point more than there are bars, hence the index i + 1.
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE("bar " + std::to_string(i));
    EXPECT_EQ(s.bars[i].start_time, worked_hyetograph[i].first);
    EXPECT_EQ(s.bars[i].end_time, worked_hyetograph[i + 1].first);
    EXPECT_EQ(s.bars[i].depth, worked_hyetograph[i + 1].second);
    cumulative += worked_hyetograph[i + 1].second;
    EXPECT_EQ(s.cumulative[i + 1].y, cumulative);
    EXPECT_EQ(s.mass_curve[i + 1].x, worked_curve[i + 1].first);
    EXPECT_EQ(s.mass_curve[i + 1].y, worked_curve[i + 1].second);
  }
  EXPECT_EQ(s.total_depth, cumulative);
  ASSERT_TRUE(s.has_largest_step);
  EXPECT_EQ(s.largest_step_depth, 43.800001144409208);
  EXPECT_EQ(s.largest_step_start, 40);
  EXPECT_EQ(s.largest_step_end, 50);
  EXPECT_EQ(s.step_duration.low, 10);
  EXPECT_EQ(s.step_duration.high, 10);
  EXPECT_EQ(s.non_finite_total(), 0u);
  EXPECT_EQ(s.time.low, 0);
  EXPECT_EQ(s.time.high, 60);
  EXPECT_EQ(s.bar_depth.high, 43.800001144409208);
}

// A table of `rows` rows has rows - 1 steps, and a bar takes that count divided by the limit,
// rounded up: 10 rows and 4 bars give 9 / 4, so 3 steps a bar. A single row has no step and still
// reports 1.
struct GroupingCase {
  std::uint64_t rows;
  std::size_t max_bars;
  std::uint64_t steps_per_bar;
  std::vector<std::uint64_t> steps_in_bars;
};

// Step i (from 1) has depth i and ends at time i, so a bar's depth is the
// sum of its steps and its ends tell which steps it holds.
const GroupingCase grouping_cases[] = {
    {1, 4, 1, {}},  // no step at all
    {2, 4, 1, {1}},
    {5, 4, 1, {1, 1, 1, 1}},  // exactly the limit
    {6, 4, 2, {2, 2, 1}},     // one more step halves the bars
    {10, 4, 3, {3, 3, 3}},
    {11, 4, 3, {3, 3, 3, 1}},
    {2001, 2000, 1, std::vector<std::uint64_t>(2000, 1)},
    {2002, 2000, 2,
     [] {
       std::vector<std::uint64_t> v(1000, 2);
       v.push_back(1);
       return v;
     }()},
};

TEST(StormSummary, GroupsStepsIntoEqualBars) {
  for (const GroupingCase& c : grouping_cases) {
    SCOPED_TRACE("rows " + std::to_string(c.rows) + ", at most " + std::to_string(c.max_bars));
    StormAccumulator accumulator(c.rows, c.max_bars);
    for (std::uint64_t r = 0; r < c.rows; ++r) {
      double t = static_cast<double>(r);
      accumulator.add({t / 10, t / 10}, {t, t});
    }
    const grafico::StormSummary& s = accumulator.summary();
    EXPECT_EQ(s.steps_per_bar, c.steps_per_bar);
    ASSERT_EQ(s.bars.size(), c.steps_in_bars.size());
    ASSERT_LE(s.bars.size(), c.max_bars);
    EXPECT_EQ(s.cumulative.size(), s.bars.size() + 1);
    EXPECT_EQ(s.mass_curve.size(), s.bars.size() + 1);
    double first_step = 1;
    for (std::size_t b = 0; b < s.bars.size(); ++b) {
      double last_step = first_step + static_cast<double>(c.steps_in_bars[b]) - 1;
      EXPECT_EQ(s.bars[b].start_time, first_step - 1);
      EXPECT_EQ(s.bars[b].end_time, last_step);
      // The sum of consecutive whole numbers: with 3 steps a bar, the second bar holds steps 4 to
      // 6, and (4 + 6) * 3 / 2 = 15. The running total below is likewise 6 * 7 / 2 = 21.
      EXPECT_EQ(s.bars[b].depth, (first_step + last_step) * (last_step - first_step + 1) / 2);
      EXPECT_EQ(s.cumulative[b + 1].x, last_step);
      EXPECT_EQ(s.cumulative[b + 1].y, last_step * (last_step + 1) / 2);
      first_step = last_step + 1;
    }
    if (c.rows > 1) {
      // The largest step is a single step, whatever the grouping: for 10 rows it is 9, while the
      // last bar holds 7 + 8 + 9 = 24.
      EXPECT_EQ(s.largest_step_depth, static_cast<double>(c.rows - 1));
    } else {
      EXPECT_FALSE(s.has_largest_step);
    }
  }
}

TEST(StormSummary, CountsValuesThatAreNotFiniteAndLeavesThemOutOfTheRanges) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  StormAccumulator accumulator(5);
  accumulator.add({0, 0}, {0, 0});
  accumulator.add({0.25, nan}, {10, 5});
  accumulator.add({0.5, 0.5}, {20, nan});
  accumulator.add({0.75, 0.75}, {30, -inf});
  accumulator.add({1, 1}, {inf, 3});
  const grafico::StormSummary& s = accumulator.summary();
  EXPECT_EQ(s.curve_depth_values.nan, 1u);
  EXPECT_EQ(s.curve_depth_values.first_line, 2u);
  EXPECT_EQ(s.depth_values.nan, 1u);
  EXPECT_EQ(s.depth_values.negative_infinity, 1u);
  EXPECT_EQ(s.depth_values.first_line, 3u);
  EXPECT_EQ(s.time_values.positive_infinity, 1u);
  EXPECT_EQ(s.time_values.first_line, 5u);
  EXPECT_EQ(s.non_finite_total(), 4u);
  // Bars: step 1 drawn, steps 2 to 4 not (a NaN depth, an infinite depth, an
  // infinite time).
  ASSERT_EQ(s.bars.size(), 4u);
  EXPECT_TRUE(s.bars[0].drawable());
  EXPECT_FALSE(s.bars[1].drawable());
  EXPECT_FALSE(s.bars[2].drawable());
  EXPECT_FALSE(s.bars[3].drawable());
  EXPECT_EQ(s.time.high, 30);
  // Neither the zero of the first row nor the depth 3, whose step ends at an infinite time, counts
  // here.
  EXPECT_EQ(s.bar_depth.low, 5);
  EXPECT_EQ(s.bar_depth.high, 5);
  EXPECT_EQ(s.curve_depth.high, 1);
  // The largest finite step, the sum that met a NaN.
  EXPECT_EQ(s.largest_step_depth, 5);
  EXPECT_TRUE(std::isnan(s.total_depth));
}

}  // namespace

namespace {

// What the figure keeps stays bounded by the bars, not the rows.
TEST(StormSummary, KeepsNoMoreThanTheBarsHoweverLongTheTable) {
  for (std::uint64_t rows : {2001ull, 2002ull, 1000001ull, 3000007ull}) {
    SCOPED_TRACE("rows " + std::to_string(rows));
    StormAccumulator accumulator(rows);
    for (std::uint64_t r = 0; r < rows; ++r) {
      double t = static_cast<double>(r);
      accumulator.add({t, t}, {t, 1});
    }
    const grafico::StormSummary& s = accumulator.summary();
    EXPECT_LE(s.bars.size(), grafico::default_max_bars);
    EXPECT_LE(s.bars.capacity(), grafico::default_max_bars);
    EXPECT_LE(s.cumulative.capacity(), grafico::default_max_bars + 1);
    EXPECT_LE(s.mass_curve.capacity(), grafico::default_max_bars + 1);
    // Together with the next check: the bars have room for every step and the last one is not
    // empty. 5 steps at 2 a bar make 3 bars, as 4 < 5 and 6 >= 5.
    EXPECT_LT(s.steps_per_bar * (s.bars.size() - 1), s.steps);
    EXPECT_GE(s.steps_per_bar * s.bars.size(), s.steps);
    // The row at time 0 also has depth 1 and is added to the total, so the sum equals the rows,
    // one more than the steps.
    EXPECT_EQ(s.total_depth, static_cast<double>(rows));
    EXPECT_EQ(s.cumulative.back().y, static_cast<double>(rows));
  }
}

}  // namespace
