// What the figure needs from the two result files, gathered row by row in
// one pass: at most `max_bars` bars however long the tables are, the first
// numbers a reader looks for, and the values that are not finite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "grafico/record_parser.h"

namespace grafico {

inline constexpr std::size_t default_max_bars = 2000;

struct Point {
  double x = 0;
  double y = 0;
};

/// Consecutive steps summed into one bar: from the time of the row before
/// its first step to the time of its last step.
struct Bar {
  double start_time = 0;
  double end_time = 0;
  double depth = 0;
  bool drawable() const;
};

/// Non-finite values met in one column of a file.
struct NonFinite {
  std::uint64_t nan = 0;
  std::uint64_t positive_infinity = 0;
  std::uint64_t negative_infinity = 0;
  std::uint64_t first_line = 0;  // 0 when there is none
  std::uint64_t total() const { return nan + positive_infinity + negative_infinity; }
  void count(double value, std::uint64_t line);
};

struct Range {
  double low = 0;
  double high = 0;
  bool empty = true;
  void include(double value);  // non-finite values are left out
};

/// Intervals past this many are not held for finding the design values
/// again, but for the widest.
inline constexpr std::size_t design_witness_limit = 400;

/// An interval as the design values are found again from it.
struct DesignWitness {
  double end_time = 0;           // min, hietograma_pluvo.dat's at its end
  double end_time_fraction = 0;  // pluvo.dat's at its end
  double depth = 0;              // mm
  double depth_fraction = 0;     // pluvo.dat's depth fraction across it
};

/// The values a factor of every row may have, narrowed row by row: seeded
/// from the first row that tells it with the neighbours of its quotient, and
/// kept while every row since is the factor times that row's fraction, bit
/// for bit. The whole table is checked this way, not only the intervals held.
class FactorCheck {
 public:
  /// One row: `product` should be the factor times `fraction`.
  void add(double product, double fraction);
  /// Whether `factor` gives every row added.
  bool fits_every_row(double factor) const;

 private:
  bool seeded_ = false;
  bool broken_ = false;  // a row no finite factor gives
  std::vector<double> candidates_;
};

/// How far from a quotient of the tables a factor is looked for, in units
/// in the last place: two roundings of the quotient's inputs and its own.
inline constexpr int factor_search_units = 16;

struct StormSummary {
  std::uint64_t rows = 0;
  std::uint64_t steps = 0;          // rows after the first
  std::uint64_t steps_per_bar = 1;  // more than 1 when steps are grouped
  std::vector<Bar> bars;
  /// Cumulative depth against time, at the first row and at each bar's end.
  std::vector<Point> cumulative;
  /// The dimensionless mass curve, sampled at the same rows.
  std::vector<Point> mass_curve;

  double total_depth = 0;  // the sum of every row's depth
  bool has_largest_step = false;
  double largest_step_depth = 0;
  double largest_step_start = 0;  // time of the row before it
  double largest_step_end = 0;
  Range step_duration;             // of the steps whose two times are finite
  double first_step_duration = 0;  // time of the second row less that of the first
  double last_time = 0;            // of the last row
  Point last_curve;                // the last row of pluvo.dat
  /// The first `design_witness_limit` intervals, and the one of the rest
  /// across which the depth fraction grows most.
  std::vector<DesignWitness> witnesses;
  std::optional<DesignWitness> widest_witness;
  /// Every interval's time against the duration, its depth against the
  /// design depth, over the whole table.
  FactorCheck durations;
  FactorCheck depths;

  Range time;
  Range bar_depth;
  Range cumulative_depth;
  Range curve_time;
  Range curve_depth;

  // Columns: pluvo.dat's two, then hietograma_pluvo.dat's two.
  NonFinite curve_time_values;
  NonFinite curve_depth_values;
  NonFinite time_values;
  NonFinite depth_values;
  std::uint64_t non_finite_total() const;
};

/// What the two tables determine about the storm they were made for.
/// Values that cannot be recovered (a zero or non-finite divisor) are NaN.
struct StormIdentity {
  double duration = 0;      // min, of the design values (design_values.h)
  double design_depth = 0;  // mm, of the design values
  double interval = 0;      // the length of each interval (of the first when they vary)
  bool uniform_intervals = false;
  std::uint64_t intervals = 0;
  double peak_intensity = 0;  // of the largest interval, mm/h
  double table_end = 0;       // the last time of the table
  double intervals_sum = 0;   // the depths of the intervals added up
  Point last_fraction;        // where the mass curve ends
  /// The interval does not divide the duration: the table ends before or
  /// after it, and its intervals add up to less or more than the design
  /// depth.
  bool off_duration = false;
};

StormIdentity storm_identity(const StormSummary& summary);

/// When the table does not end at the duration, a one-sentence Portuguese
/// warning with both totals and the reason; empty otherwise.
std::string totals_warning(const StormSummary& summary);

/// Takes the rows in order. `rows` is the number of rows that will come, so
/// that the steps can be split into equal bars before the first one.
class StormAccumulator {
 public:
  explicit StormAccumulator(std::uint64_t rows, std::size_t max_bars = default_max_bars);

  /// Row `line` (from 1) of pluvo.dat and of hietograma_pluvo.dat.
  void add(const Row& curve, const Row& hyetograph);
  /// The depth summed over the rows added so far, in their order: the
  /// cumulative depth of the last one.
  double cumulative_depth() const { return cumulative_; }
  /// The rows added so far; the last bar may be short when fewer came.
  const StormSummary& summary();

 private:
  void close_bar();
  void hold_witness(const DesignWitness& witness);

  StormSummary summary_;
  std::uint64_t line_ = 0;
  double previous_time_ = 0;
  double cumulative_ = 0;
  Bar open_bar_;
  std::uint64_t steps_in_open_bar_ = 0;
  Point last_curve_point_;
};

}  // namespace grafico
