// The SWMM block as a sink of the one pass over the tables. Its series is
// told row by row as the pass goes, into a temporary of its own, since the
// head that goes before it states the whole table's totals, known only
// after the last row; the block is then the head and that series after it.
// A failure waits its turn: the run reports the block's after the other
// results', as when the block read the table again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "grafico/replacing_file.h"
#include "grafico/storm_summary.h"
#include "grafico/swmm_block.h"
#include "grafico/table_file.h"

namespace grafico {

class SwmmSink {
 public:
  /// For a table of `rows` rows read from `hyetograph`, the series named
  /// `name` (a plain SWMM name), the block to go to `target`.
  SwmmSink(std::string hyetograph, std::uint64_t rows, std::string name, std::string target);

  /// The hyetograph's next row, in order.
  void add(const Row& row);

  /// From now on `add` only checks and sums each row: the pass lays out the
  /// lines of the rows it added with `lay_out`, in other threads, and hands
  /// them back in order to `write_lines`.
  void lay_out_elsewhere() { lines_elsewhere_ = true; }
  /// Whether the rows added so far are being told, so that their lines are
  /// worth laying out.
  bool telling() const { return started_ && problem_.empty(); }
  /// The lines of `count` rows of the hyetograph, the first of them row
  /// `first` (from 0), appended to `out`. The rows were added, and `add`
  /// may go on with later ones meanwhile.
  void lay_out(const Row* rows, std::uint64_t first, std::size_t count, std::string& out) const;
  /// Lines from `lay_out`, the next in order, into the series.
  void write_lines(std::string_view lines) { series_.write(lines); }

  /// The whole block into `block`, opened here on the target, once every
  /// row is in; false with the first problem met in `problem`.
  bool write_block(const StormSummary& summary, ReplacingFile& block, std::string& problem);

 private:
  bool start_series(double interval);
  void tell(const Row& row);

  std::string hyetograph_;
  std::uint64_t rows_;
  std::string name_;
  std::string target_;
  SwmmBlock writer_;
  std::uint64_t seen_ = 0;
  Row first_row_;  // held until the second gives the interval
  bool started_ = false;
  bool lines_elsewhere_ = false;
  std::string problem_;  // the first, when the series cannot be told
  ReplacingFile series_;
  std::string lines_;
};

}  // namespace grafico
