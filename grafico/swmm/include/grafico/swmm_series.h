// One storm's series for the SWMM block, told row by row in the table's
// order, each row checked as it comes:
//
//   1. The interval is the table's first step, which must be a whole number
//      of seconds ("0:05", "0:02:30"): the gage's interval equals it.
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
//
// The first problem met stops the telling and waits for `head`, so that the
// caller reports it in its turn.
#pragma once

#include <cstdint>
#include <string>

#include "grafico/record_parser.h"
#include "grafico/swmm_head.h"
#include "grafico/swmm_storm.h"

namespace grafico {

class SwmmSeries {
 public:
  /// The series of a table of `rows` rows.
  SwmmSeries(SwmmLabels labels, std::uint64_t rows);

  /// The table's next row: checked, and its line (the first row has none)
  /// appended to `lines`.
  void add(const Row& row, std::string& lines);
  /// The same, its line left for `append_lines`: a caller takes each row
  /// either way, never both.
  void check(const Row& row);
  /// Every row so far told, so that their lines are worth laying out.
  bool telling() const { return started_ && problem_.empty(); }
  /// The lines of `count` rows checked already, the first of them row
  /// `first` (from 0), appended to `out`. Reads nothing that `check`
  /// changes, so other threads may call it meanwhile.
  void append_lines(const Row* rows, std::uint64_t first, std::size_t count,
                    std::string& out) const;

  /// After the last row: the storm's part of the block's head, from the
  /// whole table's totals. False with the first problem met in `problem`.
  bool head(const SwmmTotals& totals, SwmmStormHead& head, std::string& problem) const;

 private:
  bool start(double interval);
  void tell(const Row& row, std::uint64_t line);
  void append_line(std::uint64_t line, double depth, std::string& out) const;
  bool totals_are_numbers(const SwmmTotals& totals, std::string& problem) const;

  SwmmLabels labels_;
  std::uint64_t rows_;
  std::uint64_t seen_ = 0;
  Row first_row_;  // held until the second gives the interval
  bool started_ = false;
  double interval_ = 0;
  std::int64_t step_seconds_ = 0;
  bool with_seconds_ = false;
  std::string problem_;  // the first, when the series cannot be told
};

}  // namespace grafico
