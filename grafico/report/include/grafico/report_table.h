// The storm as a report's table reads it: one row per interval ("0–5",
// "5–10"; the starting row of the tables has none), its depth, the
// cumulative depth and its intensity. The rows come in order, one pair of
// records at a time; a long table keeps its first and last intervals only,
// so that memory and the printed report stay bounded, and says how many it
// left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace grafico {

/// Every interval is printed up to this many; past it the first and the last
/// `kept_at_each_end`.
inline constexpr std::uint64_t whole_table_limit = 400;
inline constexpr std::size_t kept_at_each_end = 200;

struct ReportInterval {
  std::uint64_t line = 0;  // the line of the tables that ends it (2 for the first)
  double start = 0;        // min
  double end = 0;          // min
  double depth = 0;        // mm
  double cumulative = 0;   // mm, summed in order from the first row
  /// mm/h: the depth over the length of the interval.
  double intensity() const;
};

/// One pair of records: pluvo.dat's two numbers, hietograma_pluvo.dat's two.
struct ReportRecord {
  double time_fraction = 0;
  double depth_fraction = 0;
  double time = 0;
  double depth = 0;
};

class ReportTable {
 public:
  explicit ReportTable(std::uint64_t whole_limit = whole_table_limit,
                       std::size_t kept = kept_at_each_end);

  void add(const ReportRecord& record);

  std::uint64_t intervals() const { return intervals_; }
  /// The depth of every row added up, in order (the last cumulative depth).
  double total_depth() const { return cumulative_; }
  const ReportRecord& first_record() const { return first_; }
  const ReportRecord& last_record() const { return last_; }

  /// The intervals printed before the gap, or all of them when none is left
  /// out.
  std::vector<ReportInterval> head() const;
  /// The intervals after the gap; empty when none is left out.
  std::vector<ReportInterval> tail() const;
  /// How many intervals lie between the head and the tail.
  std::uint64_t left_out() const;

 private:
  std::uint64_t whole_limit_;
  std::size_t kept_;
  std::uint64_t lines_ = 0;
  std::uint64_t intervals_ = 0;
  double cumulative_ = 0;
  ReportRecord first_;
  ReportRecord last_;
  // Up to whole_limit_ intervals, in order; past that the first `kept_`
  // stay here and the last ones go round `ring_`.
  std::vector<ReportInterval> head_;
  std::vector<ReportInterval> ring_;
  std::size_t ring_next_ = 0;
};

}  // namespace grafico
