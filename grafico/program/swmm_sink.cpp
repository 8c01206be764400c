#include "grafico/swmm_sink.h"

#include <algorithm>
#include <utility>

#include "grafico/swmm_storm.h"
#include "platform/platform.h"

namespace grafico {

namespace {

// The series' rows are handed to its file in pieces of about this size.
constexpr std::size_t series_chunk = 1 << 16;
// More threads than this copy the series no faster (tmpfs, 10^7 rows).
constexpr unsigned most_copiers = 6;

}  // namespace

SwmmSink::SwmmSink(std::string hyetograph, std::uint64_t rows, std::string name, std::string target)
    : hyetograph_(std::move(hyetograph)),
      rows_(rows),
      name_(std::move(name)),
      target_(std::move(target)) {}

// What the block checks before any row: the same storm as the summary's,
// whose interval is the second row's time less the first's.
bool SwmmSink::start_series(double interval) {
  SwmmStorm storm;
  storm.hyetograph = hyetograph_;
  storm.rows = rows_;
  storm.interval = interval;
  started_ = writer_.start(storm, name_, problem_) && series_.open(target_, problem_);
  return started_;
}

void SwmmSink::tell(const Row& row) {
  if (lines_elsewhere_) {
    writer_.check(row.first, row.second, problem_);
    return;
  }
  if (!writer_.add(row.first, row.second, lines_, problem_)) return;
  if (lines_.size() >= series_chunk) {
    series_.write(lines_);
    lines_.clear();
  }
}

void SwmmSink::add(const Row& row) {
  if (!problem_.empty()) return;
  if (++seen_ == 1) {
    first_row_ = row;
    return;
  }
  if (seen_ == 2) {
    if (!start_series(row.first - first_row_.first)) return;
    tell(first_row_);
    if (!problem_.empty()) return;
  }
  tell(row);
}

void SwmmSink::lay_out(const Row* rows, std::uint64_t first, std::size_t count,
                       std::string& out) const {
  // The starting row has no line.
  for (std::size_t i = first == 0 ? 1 : 0; i < count; ++i) {
    writer_.append_line(first + i + 1, rows[i].second, out);
  }
}

bool SwmmSink::write_block(const StormSummary& summary, ReplacingFile& block,
                           std::string& problem) {
  SwmmStorm storm = swmm_storm(summary, hyetograph_);
  // A table of one row never started the series: the block says why.
  if (problem_.empty() && !started_) writer_.start(storm, name_, problem_);
  if (!problem_.empty()) {
    problem = problem_;
    return false;
  }
  series_.write(lines_);
  lines_.clear();
  if (!writer_.describe_whole_table(storm, problem) || !block.open(target_, problem)) return false;
  block.write(writer_.head());
  // The series is most of the block: copied by a thread a processor, each
  // its share, the block's last step is shorter by as much.
  const unsigned copiers = std::clamp(platform::usable_processors(), 1u, most_copiers);
  return series_.append_to(block, problem, copiers) && writer_.finish(problem) &&
         block.close(problem);
}

}  // namespace grafico
