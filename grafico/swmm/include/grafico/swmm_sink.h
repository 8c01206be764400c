// The SWMM block of one storm as a sink of a pass over its table: the rows
// in, then the totals, and the block is written. Its series is told row by
// row as the pass goes, into a temporary of its own, since the head that
// goes before it states the whole table's totals, known only after the last
// row; the block is then the head and that series after it. A failure waits
// its turn: `write` reports it, after the run's other results.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "grafico/record_parser.h"
#include "grafico/replacing_file.h"
#include "grafico/swmm_series.h"
#include "grafico/swmm_storm.h"

namespace grafico {

class SwmmSink {
 public:
  /// For a table of `rows` rows, told under `labels`, the block to go to
  /// `target`.
  SwmmSink(SwmmLabels labels, std::uint64_t rows, std::string target);

  /// The table's next row, in order.
  void add(const Row& row);

  /// The whole block into `block`, opened here on the target, once every
  /// row is in; false with the first problem met in `problem`.
  bool write(const SwmmTotals& totals, ReplacingFile& block, std::string& problem);

  /// For a pass that lays out the lines in other threads: the row taken as
  /// `add` takes it, its line left for `lay_out`. A pass takes every row
  /// one way or the other.
  void check(const Row& row);
  /// Whether the rows taken so far are being told, so that their lines are
  /// worth laying out.
  bool telling() const { return series_.telling() && problem_.empty(); }
  /// The lines of `count` rows of the table, the first of them row `first`
  /// (from 0), appended to `out`. The rows were checked, and `check` may go
  /// on with later ones meanwhile.
  void lay_out(const Row* rows, std::uint64_t first, std::size_t count, std::string& out) const {
    series_.append_lines(rows, first, count, out);
  }
  /// Lines from `lay_out`, the next in order, into the series.
  void write_lines(std::string_view lines) { series_file_.write(lines); }

 private:
  void open_series();

  SwmmSeries series_;
  std::string target_;
  ReplacingFile series_file_;
  bool series_open_ = false;
  std::string lines_;    // told by `add`, not yet in the series' file
  std::string problem_;  // the series' file's
};

}  // namespace grafico
