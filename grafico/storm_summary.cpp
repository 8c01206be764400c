/*
 * Gathers a storm's rows in one pass into running totals, ranges and a limited number of bars.
 * Rows are added in order; a full group of steps is closed into a bar, and asking for the summary
 * closes a last short group first. The two curve lists get a point at the first row and one per
 * bar, so they stay in step with the bars. Non-finite values are counted apart and kept out of the
 * ranges.
 */
#include "grafico/storm_summary.h"

#include <cmath>

namespace grafico {

bool Bar::drawable() const {
  return std::isfinite(start_time) && std::isfinite(end_time) && std::isfinite(depth);
}

void NonFinite::count(double value, std::uint64_t line) {
  if (std::isfinite(value)) return;
  if (std::isnan(value)) {
    ++nan;
  } else if (value > 0) {
    ++positive_infinity;
  } else {
    ++negative_infinity;
  }
  if (first_line == 0) first_line = line;
}

void Range::include(double value) {
  if (!std::isfinite(value)) return;
  if (empty || value < low) low = value;
  if (empty || value > high) high = value;
  empty = false;
}

std::uint64_t StormSummary::non_finite_total() const {
  return curve_time_values.total() + curve_depth_values.total() + time_values.total() +
         depth_values.total();
}

StormAccumulator::StormAccumulator(std::uint64_t rows, std::size_t max_bars) {
  summary_.rows = rows;
  summary_.steps = rows > 0 ? rows - 1 : 0;
  if (max_bars == 0) max_bars = 1;
  // Rounded up, so that the announced rows need no more than `max_bars` bars: 5000 steps with a
  // limit of 2000 give 3 steps per bar and 1667 bars, the last of 2 steps.
  summary_.steps_per_bar = summary_.steps > max_bars ? (summary_.steps + max_bars - 1) / max_bars : 1;
  if (summary_.steps > 0) {
    std::size_t bars = static_cast<std::size_t>((summary_.steps + summary_.steps_per_bar - 1) /
                                                summary_.steps_per_bar);
    summary_.bars.reserve(bars);
    summary_.cumulative.reserve(bars + 1);
    summary_.mass_curve.reserve(bars + 1);
  }
}

void StormAccumulator::add(const Row& curve, const Row& hyetograph) {
  ++line_;
  double time = hyetograph.first;
  double depth = hyetograph.second;
  summary_.curve_time_values.count(curve.first, line_);
  summary_.curve_depth_values.count(curve.second, line_);
  summary_.time_values.count(time, line_);
  summary_.depth_values.count(depth, line_);
  summary_.time.include(time);
  summary_.curve_time.include(curve.first);
  summary_.curve_depth.include(curve.second);

  // The first row's depth counts here although no bar holds it. A NaN depth keeps this sum NaN for
  // the rest of the rows.
  cumulative_ += depth;
  summary_.total_depth = cumulative_;
  last_curve_point_ = {curve.first, curve.second};

  if (line_ == 1) {
    summary_.cumulative.push_back({time, cumulative_});
    if (std::isfinite(time)) summary_.cumulative_depth.include(cumulative_);
    summary_.mass_curve.push_back(last_curve_point_);
  } else {
    if (std::isfinite(depth) &&
        (!summary_.has_largest_step || depth > summary_.largest_step_depth)) {
      summary_.has_largest_step = true;
      summary_.largest_step_depth = depth;
      summary_.largest_step_start = previous_time_;
      summary_.largest_step_end = time;
    }
    summary_.step_duration.include(time - previous_time_);
    if (steps_in_open_bar_ == 0) {
      open_bar_.start_time = previous_time_;
      open_bar_.depth = 0;
    }
    open_bar_.end_time = time;
    open_bar_.depth += depth;
    if (++steps_in_open_bar_ == summary_.steps_per_bar) close_bar();
  }
  // Set last, since the step handled above starts at the previous row's time.
  previous_time_ = time;
}

void StormAccumulator::close_bar() {
  summary_.bars.push_back(open_bar_);
  // Ranges hold only what is drawn.
  if (open_bar_.drawable()) summary_.bar_depth.include(open_bar_.depth);
  summary_.cumulative.push_back({open_bar_.end_time, cumulative_});
  if (std::isfinite(open_bar_.end_time)) summary_.cumulative_depth.include(cumulative_);
  summary_.mass_curve.push_back(last_curve_point_);
  steps_in_open_bar_ = 0;
}

const StormSummary& StormAccumulator::summary() {
  // Called before the rows are complete, this ends a group early, and the next step opens a new
  // bar.
  if (steps_in_open_bar_ > 0) close_bar();
  return summary_;
}

}  // namespace grafico
