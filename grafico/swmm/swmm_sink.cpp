#include "grafico/swmm_sink.h"

#include <algorithm>
#include <utility>

#include "grafico/swmm_head.h"
#include "platform/platform.h"

namespace grafico {

namespace {

// The series' rows are handed to its file in pieces of about this size.
constexpr std::size_t series_chunk = 1 << 16;
// The writes into one file take its lock in turn: more threads than this
// copy the series no faster (tmpfs, 10^7 rows), they only spin on it.
constexpr unsigned most_copiers = 3;

}  // namespace

SwmmSink::SwmmSink(SwmmLabels labels, std::uint64_t rows, std::string target)
    : series_(std::move(labels), rows), target_(std::move(target)) {}

// Once the series is told, on the thread that takes the rows.
void SwmmSink::open_series() {
  if (series_open_ || !series_.telling()) return;
  series_open_ = true;
  series_file_.open(target_, problem_);
}

void SwmmSink::add(const Row& row) {
  series_.add(row, lines_);
  open_series();
  if (lines_.size() >= series_chunk && telling()) {
    series_file_.write(lines_);
    lines_.clear();
  }
}

void SwmmSink::check(const Row& row) {
  series_.check(row);
  open_series();
}

bool SwmmSink::write(const SwmmTotals& totals, ReplacingFile& block, std::string& problem) {
  SwmmStormHead head;
  if (!series_.head(totals, head, problem)) return false;
  if (!problem_.empty()) {
    problem = problem_;
    return false;
  }
  series_file_.write(lines_);
  lines_.clear();
  if (!block.open(target_, problem)) return false;
  const SwmmStormHead storms[] = {head};
  block.write(swmm_block_head(storms));
  // The series is most of the block: copied by a thread a processor, each
  // its share, the block's last step is shorter by as much.
  const unsigned copiers = std::clamp(platform::usable_processors(), 1u, most_copiers);
  return series_file_.append_to(block, problem, copiers) && block.close(problem);
}

}  // namespace grafico
