// The storm as a block that pastes at the end of a SWMM model's .inp as it
// is: ";;" lines that say which storm it is and how to use it, a rain gage
// in [RAINGAGES] and the storm's series in [TIMESERIES].
//
//   1. The gage reads VOLUME, the depth of each interval (mm under SI flow
//      units), at an interval equal to the table's step, which must be a
//      whole number of seconds ("0:05", "0:02:30").
//   2. SWMM applies a series value at time t over the interval that starts
//      at t; a table's row at time t holds the depth of the step that ends
//      there. So each row goes at t - Δt and the starting row (time 0, depth
//      0) is left out.
//   3. Times are counted from the row's index and the step, never read from
//      the table's time column, whose values carry rounding noise; a time
//      that is not its index's multiple of the step beyond that noise is a
//      table the block cannot tell.
//   4. One time-value pair a line: SWMM drops tokens past 40 on a line
//      without a word.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace grafico {

/// What the block says about the storm, from the two tables.
struct SwmmStorm {
  std::string hyetograph;  // the table's file, for messages
  std::uint64_t rows = 0;
  double interval = 0;      // the table's first step, minutes
  double duration = 0;      // minutes
  double design_depth = 0;  // mm
  double table_sum = 0;     // the depths of the table's rows added up in order
  double table_end = 0;     // the time of its last row
  /// When the interval does not divide the duration: the sentence that says
  /// so, with both totals; empty otherwise.
  std::string off_duration;
  /// What the caller knows of the storm beyond its table (a study: the
  /// place, the return period, the pattern), a comment line of its own;
  /// empty for a bare table.
  std::string identity = {};
};

class SwmmBlock {
 public:
  /// Checks that the storm can be told to SWMM, under the series name
  /// `name` (already a plain SWMM name). False with a Portuguese reason in
  /// `problem` when it cannot.
  bool start(const SwmmStorm& storm, const std::string& name, std::string& problem);

  /// The storm as the whole table tells it, for the head and `finish`: a
  /// single pass starts the block on the rows and the interval alone and
  /// tells it the totals after the last row. False with `problem` set when
  /// a total is not a finite number.
  bool describe_whole_table(const SwmmStorm& storm, std::string& problem);

  /// The comment lines, the gage, and the head of the series.
  std::string head() const;
  /// The comment lines alone.
  std::string comments() const;

  /// The next row of the table, in order; its line, if any, appended to
  /// `out`. False with `problem` set when the row cannot be told.
  bool add(double time, double depth, std::string& out, std::string& problem);

  /// `add` in two halves, for a pass that lays out its lines elsewhere:
  /// `check` takes the next row in order, as `add` does, but appends
  /// nothing; `append_line` appends the line of row `line` (from 1, the
  /// first told being 2) of a row that `check` took, and reads nothing
  /// `check` changes, so other threads may call it meanwhile.
  bool check(double time, double depth, std::string& problem);
  void append_line(std::uint64_t line, double depth, std::string& out) const;

  /// After the last row: false when the rows were not those the storm was
  /// read from (the file changed in between).
  bool finish(std::string& problem) const;

  const std::string& gage() const { return gage_; }
  const std::string& name() const { return name_; }
  /// The gage's line of [RAINGAGES], its name in a column `width` wide.
  std::string gage_line(std::size_t width) const;

 private:
  static bool check_totals(const SwmmStorm& storm, std::string& problem);
  SwmmStorm storm_;
  std::string name_;
  std::string gage_;
  std::int64_t step_seconds_ = 0;
  bool with_seconds_ = false;
  std::uint64_t line_ = 0;
  double sum_ = 0;
};

/// The two sections of a block of several started storms, each after its
/// comments: [RAINGAGES] with every gage, then the head of [TIMESERIES],
/// whose rows follow.
std::string sections_head(std::span<const SwmmBlock* const> blocks);

}  // namespace grafico
