#include "grafico/report_table.h"

#include <algorithm>
#include <cmath>

namespace grafico {

double ReportInterval::intensity() const { return depth / ((end - start) / 60); }

void FactorCheck::add(double product, double fraction) {
  if (broken_) return;
  if (!seeded_) {
    // A fraction of 0 tells nothing of the factor; any finite one gives 0.
    if (fraction == 0) {
      broken_ = product != 0;
      return;
    }
    const double estimate = product / fraction;
    if (!std::isfinite(estimate) || estimate == 0) {
      broken_ = true;
      return;
    }
    double candidate = estimate;
    for (int i = 0; i < factor_search_units; ++i) candidate = std::nextafter(candidate, -INFINITY);
    for (int i = 0; i <= 2 * factor_search_units; ++i) {
      candidates_.push_back(candidate);
      candidate = std::nextafter(candidate, INFINITY);
    }
    seeded_ = true;
  }
  std::erase_if(candidates_, [&](double factor) { return factor * fraction != product; });
  broken_ = candidates_.empty();
}

bool FactorCheck::fits_every_row(double factor) const {
  return seeded_ && !broken_ &&
         std::find(candidates_.begin(), candidates_.end(), factor) != candidates_.end();
}

ReportTable::ReportTable(std::uint64_t whole_limit, std::size_t kept)
    : kept_(kept == 0 ? 1 : kept) {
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
  interval.start_fraction = last_.depth_fraction;
  interval.end_fraction = record.depth_fraction;
  interval.end_time_fraction = record.time_fraction;
  last_ = record;
  ++intervals_;
  durations_.add(interval.end, interval.end_time_fraction);
  depths_.add(interval.depth, interval.end_fraction - interval.start_fraction);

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
  for (std::size_t i = 0; i < ring_.size(); ++i)
    tail.push_back(ring_[(ring_next_ + i) % ring_.size()]);
  return tail;
}

std::uint64_t ReportTable::left_out() const {
  return ring_.empty() ? 0 : intervals_ - head_.size() - ring_.size();
}

}  // namespace grafico
