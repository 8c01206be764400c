#include "grafico/report_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "grafico/design_values.h"
#include "support/doubles.h"

namespace {

using grafico::ReportInterval;
using grafico::ReportRecord;
using grafico::ReportTable;

// A storm's records as pluvo computes them, for a duration, an interval and
// an intensity, over any mass curve (here a square).
std::vector<ReportRecord> storm_records(double duration, double interval, double intensity) {
  double depth = (duration * intensity) / 60;
  int steps = static_cast<int>(std::lround(duration / interval));
  std::vector<ReportRecord> records;
  double previous_fraction = 0;
  for (int j = 0; j <= steps; ++j) {
    double time_fraction = (interval * j) / duration;
    double depth_fraction = time_fraction * time_fraction;
    double step_depth = j == 0 ? 0.0 : depth * (depth_fraction - previous_fraction);
    records.push_back({time_fraction, depth_fraction, duration * time_fraction, step_depth});
    previous_fraction = depth_fraction;
  }
  return records;
}

ReportTable table_of(const std::vector<ReportRecord>& records, std::uint64_t whole = 400,
                     std::size_t kept = 200) {
  ReportTable table(whole, kept);
  for (const ReportRecord& record : records) table.add(record);
  return table;
}

std::vector<std::uint64_t> lines_of(const std::vector<ReportInterval>& intervals) {
  std::vector<std::uint64_t> lines;
  for (const ReportInterval& interval : intervals) lines.push_back(interval.line);
  return lines;
}

TEST(ReportTable, OneRowPerIntervalWithItsRunningSum) {
  ReportTable table = table_of({{0, 0, 0, 0}, {0.5, 0.25, 5, 1.5}, {1, 1, 10, 4.5}});
  ASSERT_EQ(table.intervals(), 2u);
  std::vector<ReportInterval> rows = table.head();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].start, 0);
  EXPECT_EQ(rows[0].end, 5);
  EXPECT_EQ(rows[0].cumulative, 1.5);
  EXPECT_EQ(rows[0].intensity(), 18);  // 1.5 mm in 5 min
  EXPECT_EQ(rows[1].start, 5);
  EXPECT_EQ(rows[1].cumulative, 6);
  EXPECT_EQ(rows[1].start_fraction, 0.25);
  EXPECT_EQ(rows[1].end_fraction, 1);
  EXPECT_EQ(table.total_depth(), 6);
  EXPECT_TRUE(table.tail().empty());
  EXPECT_EQ(table.left_out(), 0u);
}

// Up to the limit every interval; past it the first and the last, the count
// of the others, and the sum of them all.
TEST(ReportTable, ALongTableKeepsItsEnds) {
  struct Case {
    int intervals;
    std::vector<std::uint64_t> head;
    std::vector<std::uint64_t> tail;
    std::uint64_t left_out;
  };
  const Case cases[] = {
      {6, {2, 3, 4, 5, 6, 7}, {}, 0},
      {7, {2, 3}, {7, 8}, 3},
      {10, {2, 3}, {10, 11}, 6},
      {1001, {2, 3}, {1001, 1002}, 997},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.intervals);
    std::vector<ReportRecord> records;
    for (int line = 0; line <= c.intervals; ++line) {
      records.push_back({0, 0, line * 1.0, line == 0 ? 0.0 : 1.0});
    }
    ReportTable table = table_of(records, 6, 2);
    EXPECT_EQ(lines_of(table.head()), c.head);
    EXPECT_EQ(lines_of(table.tail()), c.tail);
    EXPECT_EQ(table.left_out(), c.left_out);
    EXPECT_EQ(table.total_depth(), c.intervals);
    if (!c.tail.empty()) {
      EXPECT_EQ(table.tail().back().cumulative, c.intervals);
    }
  }
}

struct StormCase {
  double duration;
  double interval;
  double intensity;
};

// pluvo's own values for Tubarão, 25 years, and for the generic example.
const StormCase storm_cases[] = {
    {120, 5, 43.176194717056681},
    {60, 7, 68.875434428285956},
    {60, 10, 120},
    {1440, 1, 7.123456789},
    {90, 7, 103.5},
    {2.5, 0.1, 250.25},
};

TEST(DesignValues, FoundAgainBitForBit) {
  for (const StormCase& c : storm_cases) {
    SCOPED_TRACE(support::describe(c.intensity));
    grafico::DesignValues values =
        grafico::design_values(table_of(storm_records(c.duration, c.interval, c.intensity)));
    ASSERT_TRUE(values.depth_exact);
    ASSERT_TRUE(values.intensity_exact);
    EXPECT_EQ(values.duration, c.duration);
    EXPECT_EQ(values.intensity, c.intensity) << support::describe(values.intensity);
    EXPECT_EQ(values.depth, (c.duration * c.intensity) / 60);
  }
}

// Random storms: a value said to be exact is the one the tables were made
// with, and nearly every storm gives one.
TEST(DesignValues, NeverAWrongValueCalledExact) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> intensity(1, 400);
  std::uniform_int_distribution<int> minutes(10, 300);
  int exact_depths = 0;
  int exact_intensities = 0;
  constexpr int storms = 1000;
  for (int i = 0; i < storms; ++i) {
    StormCase c{static_cast<double>(minutes(random)), 5, intensity(random)};
    SCOPED_TRACE(support::describe(c.intensity) + " in " + std::to_string(c.duration));
    grafico::DesignValues values =
        grafico::design_values(table_of(storm_records(c.duration, c.interval, c.intensity)));
    if (values.depth_exact) {
      ++exact_depths;
      ASSERT_EQ(values.duration, c.duration);
      ASSERT_EQ(values.depth, (c.duration * c.intensity) / 60);
    }
    if (values.intensity_exact) {
      ++exact_intensities;
      ASSERT_TRUE(values.depth_exact);
      ASSERT_EQ(values.intensity, c.intensity);
    }
  }
  EXPECT_GE(exact_depths, storms * 99 / 100);
  // The rest have two intensities for their depth.
  EXPECT_GE(exact_intensities, storms / 2);
}

// A depth that no single value gives: the tables' own reading, not claimed
// as the program's.
TEST(DesignValues, TablesThatNoValueMadeAreReadAsTheyAre) {
  std::vector<ReportRecord> records = storm_records(120, 5, 43.176194717056681);
  records[3].depth = std::nextafter(records[3].depth, 10.0);
  ReportTable table = table_of(records);
  grafico::DesignValues values = grafico::design_values(table);
  EXPECT_FALSE(values.depth_exact);
  EXPECT_FALSE(values.intensity_exact);
  EXPECT_EQ(values.depth, table.total_depth() / records.back().depth_fraction);
  EXPECT_EQ(values.duration, 120);
  EXPECT_EQ(values.intensity, values.depth * 60 / 120);

  // A table of one row has no interval to tell.
  grafico::DesignValues none = grafico::design_values(table_of({{0, 0, 0, 0}}));
  EXPECT_FALSE(none.depth_exact);
  EXPECT_TRUE(std::isnan(none.duration));
}

// A long table prints its ends only, yet every row is checked: one row
// edited among those left out (record 700 of 1441, as an engineer might edit
// a table by hand) and the values are the tables' reading, not the program's.
TEST(DesignValues, ARowLeftOutOfThePrintIsCheckedToo) {
  struct Edit {
    const char* name;
    void (*apply)(ReportRecord&);
  };
  const Edit edits[] = {
      {"its depth", [](ReportRecord& r) { r.depth = 500; }},
      {"its depth a unit in the last place more",
       [](ReportRecord& r) { r.depth = std::nextafter(r.depth, 1e9); }},
      {"its time", [](ReportRecord& r) { r.time = std::nextafter(r.time, 1e9); }},
  };
  const std::vector<ReportRecord> unedited = storm_records(1440, 1, 7.123456789);
  ASSERT_EQ(unedited.size(), 1441u);
  ASSERT_TRUE(grafico::design_values(table_of(unedited)).depth_exact);
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    std::vector<ReportRecord> records = unedited;
    edit.apply(records[699]);
    ReportTable table = table_of(records);
    ASSERT_GT(table.left_out(), 0u);
    ASSERT_EQ(table.head().back().line + 1 < 700 && table.tail().front().line > 700, true);
    grafico::DesignValues values = grafico::design_values(table);
    EXPECT_FALSE(values.depth_exact);
    EXPECT_FALSE(values.intensity_exact);
    EXPECT_EQ(values.depth, table.total_depth() / records.back().depth_fraction);
  }
}

}  // namespace
