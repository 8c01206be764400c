// The tables of a storm: step count, index and hyetograph.
#include "storm/huff_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include "support/doubles.h"

namespace {

using support::describe;

TEST(StepCount, RoundsHalfAwayFromZero) {
  // The smallest int32 doubles as the mark for a quotient with no count. It is also the true
  // result for -2147483648.0, so the value alone does not tell the two apart.
  constexpr std::int32_t unrepresentable = std::numeric_limits<std::int32_t>::min();
  struct Case {
    double q;
    std::int32_t expected;
  };
  // The two ends differ: a finite quotient that is too large is held at 2147483647, while one that
  // is too small, either infinity and NaN give the smallest int32. The case just below one half
  // expects 1, where std::round would give 0, so the two are not interchangeable.
  const Case cases[] = {
      {6.0, 6},
      {2.5, 3},
      {-2.5, -3},
      {2.4999, 2},
      {0.49999999999999994, 1},  // c - a rounds to exactly 0.5
      {0.4, 0},
      {-0.0, 0},
      {-1.2, -1},
      {2147483646.5, 2147483647},
      {2147483647.4, 2147483647},
      // Above the largest count: held there, so that it is reported.
      {2147483647.5, 2147483647},
      {2147483648.0, 2147483647},
      {3e9, 2147483647},
      {1e12, 2147483647},
      {std::ldexp(1.0, 53) + 2, 2147483647},
      {std::numeric_limits<double>::max(), 2147483647},
      {-2147483648.0, -2147483647 - 1},
      {-2147483648.4, -2147483647 - 1},
      {-2147483648.6, unrepresentable},
      {-3e9, unrepresentable},
      {-std::numeric_limits<double>::max(), unrepresentable},
      {std::numeric_limits<double>::infinity(), unrepresentable},
      {-std::numeric_limits<double>::infinity(), unrepresentable},
      {std::numeric_limits<double>::quiet_NaN(), unrepresentable},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(storm::step_count(c.q), c.expected) << describe(c.q);
  }
}

// A quotient that overflows from finite answers is a count too large to hold;
// an infinite answer, an interval of zero and NaN are no step at all.
TEST(StepCount, OfAStormTellsAnOverflowedQuotientFromNoStep) {
  constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t unrepresentable = std::numeric_limits<std::int32_t>::min();
  constexpr double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double duracao, intervalo;
    std::int32_t expected;
  };
  // 60 / 5e-324 and 60 / 0 both come out as +inf, yet the first expects the largest count and the
  // second the mark for no step. The quotient is therefore not enough to decide; the two operands
  // have to be looked at as well.
  const Case cases[] = {
      {60, 10, 6},
      {60, 7, 9},
      {3e9, 1, largest},
      {60, 5e-324, largest},  // +inf from two finite answers
      {1e300, 1e-300, largest},
      {1, 1e-320, largest},
      {1e308, 1e-10, largest},
      {-60, -5e-324, largest},
      {-60, 5e-324, unrepresentable},  // -inf, as a count below int32
      {60, -5e-324, unrepresentable},
      {60, 0, unrepresentable},  // interval zero
      {60, -0.0, unrepresentable},
      {inf, 1, unrepresentable},  // an infinite answer
      {inf, 1e-300, unrepresentable},
      {60, inf, 0},  // 60 / inf is 0: one row
      {std::nan(""), 1, unrepresentable},
      {60, std::nan(""), unrepresentable},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(storm::step_count(c.duracao, c.intervalo), c.expected)
        << describe(c.duracao) << " / " << describe(c.intervalo);
  }
}

// The plan the page shows before a run is the table the run builds.
TEST(StepPlan, GivesTheRowsAndTheLastRowOfTheTables) {
  struct Case {
    double duracao, intervalo;
    bool overflow;
    std::size_t rows;
    double last_fraction, last_time;
  };
  // The rows are the steps and one more for time 0: 60 / 7 = 8.57 rounds to 9 steps, hence 10 rows
  // ending at 9 x 7 = 63 minutes, which is 1.05 of the duration. An overflowed count and an
  // interval of zero both plan no rows, and only the overflow flag tells them apart.
  const Case cases[] = {
      {60, 10, false, 7, 1, 60}, {60, 7, false, 10, 1.05, 63}, {60, 11, false, 6, 55.0 / 60, 55},
      {60, 200, false, 1, 0, 0}, {60, 0, false, 0, 0, 0},      {60, -10, false, 0, 0, 0},
      {3e9, 1, true, 0, 0, 0},   {60, 5e-324, true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.duracao << " / " << c.intervalo);
    const storm::StepPlan plan = storm::plan_steps(c.duracao, c.intervalo);
    EXPECT_EQ(plan.overflow, c.overflow);
    EXPECT_EQ(plan.rows, c.rows);
    EXPECT_EQ(plan.last_fraction, c.last_fraction) << describe(plan.last_fraction);
    EXPECT_EQ(plan.last_time, c.last_time) << describe(plan.last_time);
    // With no rows there is no last row to compare, and rows - 1 would wrap around in the unsigned
    // type.
    if (c.overflow || c.rows == 0) continue;
    const storm::HuffTables tables = storm::build_tables(c.duracao, c.intervalo, 120);
    ASSERT_EQ(tables.rows, plan.rows);
    EXPECT_EQ(tables.hufa[tables.rows - 1].time, plan.last_fraction);
    EXPECT_EQ(tables.iet[tables.rows - 1].time, plan.last_time);
  }
}

// Rows count from 1 and the index from 0. The row number is rounded to float before 1 is taken
// off: 16777217 becomes 16777216, so it shares the index 16777215 with the row before it.
TEST(StepIndex, CarriesSinglePrecisionRoundingAbove2To24) {
  EXPECT_EQ(storm::step_index(1), 0.0f);
  EXPECT_EQ(storm::step_index(7), 6.0f);
  EXPECT_EQ(storm::step_index(16777216), 16777215.0f);
  EXPECT_EQ(storm::step_index(16777217), 16777215.0f);
  // The literal 16777219.0f is rounded to 16777220 as well, and that is the value both sides hold.
  EXPECT_EQ(storm::step_index(16777219), 16777219.0f);  // float(16777219) = 16777220
}

TEST(BuildTables, SixtyMinutesInStepsOfTen) {
  storm::HuffTables tables = storm::build_tables(60, 10, 120);
  ASSERT_EQ(tables.npassos, 6);
  ASSERT_EQ(tables.rows, 7u);
  const double times[] = {0,   0.16666666666666666, 0.33333333333333331,
                          0.5, 0.66666666666666663, 0.83333333333333337,
                          1};
  // These are compared exactly, so the digits beyond the eighth place matter: with 0.06 in place
  // of 0.06000000176330407 the test fails. Changing the precision of the curve's coefficients or
  // the order of its operations can do the same.
  const double curve[] = {0,
                          0.06000000176330407,
                          0.11000000375012556,
                          0.18500000983476639,
                          0.31000002225240064,
                          0.67500003178914403,
                          1};
  // Each depth is the total times the rise of the curve over the step: 120 x 0.06000000176330407 =
  // 7.2000002115964881 for the first, and 120 x (1 - 0.67500003178914403) = 38.99999618530272 for
  // the last.
  const double depths[] = {0,
                           7.2000002115964881,
                           6.0000002384185782,
                           9.0000007301569003,
                           15.000001490116111,
                           43.800001144409208,
                           38.99999618530272};
  for (std::size_t r = 0; r < 7; ++r) {
    SCOPED_TRACE(r + 1);
    EXPECT_EQ(tables.hufa[r].time, times[r]);
    EXPECT_EQ(tables.hufa[r].depth, curve[r]);
    // The hyetograph's times are in minutes, while those of the curve above are fractions of the
    // duration.
    EXPECT_EQ(tables.iet[r].time, 10.0 * static_cast<double>(r));
    EXPECT_EQ(tables.iet[r].depth, depths[r]);
  }
}

TEST(BuildTables, RowCounts) {
  struct Case {
    double duracao, intervalo;
    std::size_t rows;
    double last_time;
  };
  // The last time is steps x interval / duration: 25 / 10 = 2.5 rounds to 3 steps, which end at 30
  // / 25 = 1.2, while 24.999 / 10 stays at 2 steps and ends before the storm does.
  const Case cases[] = {
      {25, 10, 4, 1.2},  // 2.5 steps round up
      {24.999, 10, 3, 20 / 24.999},
      {60, 7, 10, 63.0 / 60},
      {60, 11, 6, 55.0 / 60},
      {60, 200, 1, 0},  // no step: one row
      {60, 0, 0, 0},    // infinite step count
      {60, -10, 0, 0},  // negative step count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.duracao) + " / " + describe(c.intervalo));
    storm::HuffTables tables = storm::build_tables(c.duracao, c.intervalo, 10);
    ASSERT_EQ(tables.rows, c.rows);
    // A table without rows has neither a first nor a last row to read.
    if (c.rows > 0) {
      EXPECT_EQ(tables.hufa[c.rows - 1].time, c.last_time);
      EXPECT_EQ(tables.iet[0].depth, 0.0);
    }
  }
}

TEST(BuildTables, StormsThatAreNoWholeNumberOfSteps) {
  // The rounded step count ends the tables before or after the storm, and no
  // correction is made: the depths add up to more or less than the total.
  struct Case {
    double duracao, intervalo;
    std::size_t rows;
    double last_time;
    double last_curve;  // to four decimals
    bool depths_above_total;
  };
  // Nine steps of 7 minutes run past the storm to 63 minutes, where the curve has risen above 1;
  // five steps of 11 stop at 55 minutes, with the curve still below 1.
  const Case cases[] = {
      {60, 7, 10, 63.0 / 60, 1.025, true},
      {60, 11, 6, 55.0 / 60, 0.9383, false},
  };
  const double total = 120;
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.duracao) + " / " + describe(c.intervalo));
    storm::HuffTables tables = storm::build_tables(c.duracao, c.intervalo, total);
    ASSERT_EQ(tables.rows, c.rows);
    EXPECT_EQ(tables.hufa[c.rows - 1].time, c.last_time);
    EXPECT_NEAR(tables.hufa[c.rows - 1].depth, c.last_curve, 5e-5);
    EXPECT_EQ(tables.iet[c.rows - 1].time, c.duracao * c.last_time);
    double depths = 0;
    for (std::size_t r = 0; r < tables.rows; ++r) depths += tables.iet[r].depth;
    EXPECT_EQ(depths > total, c.depths_above_total) << depths;
    // The steps' depths telescope to the total times the last value of the curve: 120 x 1.025 =
    // 123 for steps of 7. That value is given to four decimals, an error of up to 120 x 0.00005 =
    // 0.006, which the tolerance of 0.01 covers.
    EXPECT_NEAR(depths, total * c.last_curve, 0.01);
  }
}

TEST(BuildTables, ZeroDurationGivesOneNanRow) {
  // 0 / 10 is a count of 0, not a missing one, so there is one row, unlike the interval of zero,
  // which gives none. Its time as a fraction of the duration is 0 / 0, and the NaN spreads to the
  // curve and to the time in minutes.
  storm::HuffTables tables = storm::build_tables(0, 10, 0);
  ASSERT_EQ(tables.rows, 1u);
  EXPECT_TRUE(std::isnan(tables.hufa[0].time));
  EXPECT_TRUE(std::isnan(tables.hufa[0].depth));
  EXPECT_TRUE(std::isnan(tables.iet[0].time));
  // The first row's depth is a plain zero and not taken from the curve, or it would be NaN here
  // too.
  EXPECT_EQ(tables.iet[0].depth, 0.0);
}

}  // namespace
