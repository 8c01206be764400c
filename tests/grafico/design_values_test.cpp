// The design values found again from the tables pluvo wrote, as the summary
// gathers them: the very values pluvo computed, or the tables' own reading.
#include "grafico/design_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "grafico/storm_summary.h"
#include "support/doubles.h"

namespace {

using grafico::Row;

struct Record {
  Row curve;       // pluvo.dat: time fraction, depth fraction
  Row hyetograph;  // hietograma_pluvo.dat: time, depth
};

// A storm's records as pluvo computes them, for a duration, an interval and
// an intensity, over any mass curve (here a square).
std::vector<Record> storm_records(double duration, double interval, double intensity) {
  double depth = (duration * intensity) / 60;
  int steps = static_cast<int>(std::lround(duration / interval));
  std::vector<Record> records;
  double previous_fraction = 0;
  for (int j = 0; j <= steps; ++j) {
    double time_fraction = (interval * j) / duration;
    double depth_fraction = time_fraction * time_fraction;
    double step_depth = j == 0 ? 0.0 : depth * (depth_fraction - previous_fraction);
    records.push_back({{time_fraction, depth_fraction}, {duration * time_fraction, step_depth}});
    previous_fraction = depth_fraction;
  }
  return records;
}

grafico::DesignValues design_of(const std::vector<Record>& records) {
  grafico::StormAccumulator accumulator(records.size());
  for (const Record& record : records) accumulator.add(record.curve, record.hyetograph);
  return grafico::design_values(accumulator.summary());
}

// The design values of tables no single value made: neither claimed as the
// program's, the depth the tables' own sum of the intervals over the
// curve's last fraction.
grafico::DesignValues expect_tables_reading(const std::vector<Record>& records) {
  double total = 0;
  for (const Record& record : records) total += record.hyetograph.second;
  grafico::DesignValues values = design_of(records);
  EXPECT_FALSE(values.depth_exact);
  EXPECT_FALSE(values.intensity_exact);
  EXPECT_EQ(values.depth, total / records.back().curve.second);
  return values;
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
    grafico::DesignValues values = design_of(storm_records(c.duration, c.interval, c.intensity));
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
    grafico::DesignValues values = design_of(storm_records(c.duration, c.interval, c.intensity));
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
  std::vector<Record> records = storm_records(120, 5, 43.176194717056681);
  records[3].hyetograph.second = std::nextafter(records[3].hyetograph.second, 10.0);
  grafico::DesignValues values = expect_tables_reading(records);
  EXPECT_EQ(values.duration, 120);
  EXPECT_EQ(values.intensity, values.depth * 60 / 120);

  // A table of one row has no interval to tell.
  grafico::DesignValues none = design_of({{{0, 0}, {0, 0}}});
  EXPECT_FALSE(none.depth_exact);
  EXPECT_TRUE(std::isnan(none.duration));
}

// A long table's intervals past those held are checked too: one row edited
// among them (record 700 of 1441, as an engineer might edit a table by hand)
// and the values are the tables' reading, not the program's.
TEST(DesignValues, ARowPastThoseHeldIsCheckedToo) {
  struct Edit {
    const char* name;
    void (*apply)(Record&);
  };
  const Edit edits[] = {
      {"its depth", [](Record& r) { r.hyetograph.second = 500; }},
      {"its depth a unit in the last place more",
       [](Record& r) { r.hyetograph.second = std::nextafter(r.hyetograph.second, 1e9); }},
      {"its time", [](Record& r) { r.hyetograph.first = std::nextafter(r.hyetograph.first, 1e9); }},
  };
  const std::vector<Record> unedited = storm_records(1440, 1, 7.123456789);
  ASSERT_EQ(unedited.size(), 1441u);
  ASSERT_GT(unedited.size(), grafico::design_witness_limit + 2);
  ASSERT_TRUE(design_of(unedited).depth_exact);
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    std::vector<Record> records = unedited;
    edit.apply(records[699]);
    expect_tables_reading(records);
  }
}

}  // namespace
