/*
 * Turns records into intervals, each running from the previous record's time to its own, while
 * memory stays bounded. Until the limit is passed head_ holds them all; from then on it is cut to
 * the first ones and ring_ overwrites its oldest.
 */
#include "grafico/report_table.h"

namespace grafico {

double ReportInterval::intensity() const { return depth / ((end - start) / 60); }

ReportTable::ReportTable(std::uint64_t whole_limit, std::size_t kept)
    : kept_(kept == 0 ? 1 : kept) {
  // At least twice kept_, so that head and ring never share an interval.
  whole_limit_ = whole_limit < kept_ * 2 ? kept_ * 2 : whole_limit;
}

void ReportTable::add(const ReportRecord& record) {
  ++lines_;
  cumulative_ += record.depth;
  if (lines_ == 1) {
    first_ = record;
    last_ = record;
    return;
  }
  ReportInterval interval;
  interval.line = lines_;
  interval.start = last_.time;
  interval.end = record.time;
  interval.depth = record.depth;
  interval.cumulative = cumulative_;
  last_ = record;
  ++intervals_;

  if (intervals_ <= whole_limit_) {
    head_.push_back(interval);
    return;
  }
  if (ring_.empty()) {
    // The table is longer than printed whole: the head keeps its first
    // intervals and the ring starts with the last ones the head held.
    ring_.assign(head_.end() - static_cast<std::ptrdiff_t>(kept_), head_.end());
    head_.resize(kept_);
    ring_next_ = 0;
  }
  ring_[ring_next_] = interval;
  ring_next_ = (ring_next_ + 1) % kept_;
}

std::vector<ReportInterval> ReportTable::head() const { return head_; }

std::vector<ReportInterval> ReportTable::tail() const {
  std::vector<ReportInterval> tail;
  tail.reserve(ring_.size());
  // ring_next_ is the oldest entry. With limit 4 and kept 2, the fifth interval turns {3, 4} into
  // {5, 4}, read as 4, 5.
  for (std::size_t i = 0; i < ring_.size(); ++i)
    tail.push_back(ring_[(ring_next_ + i) % ring_.size()]);
  return tail;
}

std::uint64_t ReportTable::left_out() const {
  return ring_.empty() ? 0 : intervals_ - head_.size() - ring_.size();
}

}  // namespace grafico
