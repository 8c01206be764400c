/*
 * Gathers two result files into a bounded summary in one pass, then reads the storm's identity
 * from it. StormAccumulator takes the rows through add, which updates totals and ranges, feeds
 * each interval to the factor checks and closes a bar when it has its steps. summary() closes the
 * last short bar and hands out the result; storm_identity and totals_warning work from that alone.
 * design_values picks its factors from the witnesses held here and confirms them with the
 * FactorChecks.
 */
#include "grafico/storm_summary.h"

#include <algorithm>
#include <cmath>

#include "grafico/design_values.h"
#include "grafico/number_text.h"

namespace grafico {

// Once broken, a check stays broken, and rows after that cost nothing.
void FactorCheck::add(double product, double fraction) {
  if (broken_) return;
  if (!seeded_) {
    // A fraction of 0 tells nothing of the factor; any finite one gives 0.
    if (fraction == 0) {
      // Before seeding, a zero fraction is passed over if its product is zero too; any other
      // product, NaN included, breaks the check.
      broken_ = product != 0;
      return;
    }
    const double estimate = product / fraction;
    if (!std::isfinite(estimate) || estimate == 0) {
      broken_ = true;
      return;
    }
    // Steps 16 neighbours down from the quotient, then collects 33 values upward, the quotient in
    // the middle. The row that seeds them is also the first to filter them, just below.
    double candidate = estimate;
    for (int i = 0; i < factor_search_units; ++i) candidate = std::nextafter(candidate, -INFINITY);
    for (int i = 0; i <= 2 * factor_search_units; ++i) {
      candidates_.push_back(candidate);
      candidate = std::nextafter(candidate, INFINITY);
    }
    seeded_ = true;
  }
  // The comparison is exact on purpose: a tolerance would let neighbouring factors through. A NaN
  // in the row differs from everything and so empties the list.
  std::erase_if(candidates_, [&](double factor) { return factor * fraction != product; });
  broken_ = candidates_.empty();
}

// False as well when no row ever seeded the check, as in a table whose fractions are all zero:
// nothing was confirmed.
bool FactorCheck::fits_every_row(double factor) const {
  return seeded_ && !broken_ &&
         std::find(candidates_.begin(), candidates_.end(), factor) != candidates_.end();
}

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
  // Lines count from 1, so 0 can stand for none met yet.
  if (first_line == 0) first_line = line;
}

void Range::include(double value) {
  if (!std::isfinite(value)) return;
  // The empty flag lets the first finite value set both ends, whatever its sign; the initial zeros
  // never count as data.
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
  // Keeps the division below from dividing by zero.
  if (max_bars == 0) max_bars = 1;
  // Rounds up so that the bars never pass max_bars: 5001 rows are 5000 steps, and with 2000 bars
  // (5000 + 1999) / 2000 = 3 steps go in each, giving 1667 bars, the last of 2 steps.
  summary_.steps_per_bar =
      summary_.steps > max_bars ? (summary_.steps + max_bars - 1) / max_bars : 1;
  if (summary_.steps > 0) {
    std::size_t bars = static_cast<std::size_t>((summary_.steps + summary_.steps_per_bar - 1) /
                                                summary_.steps_per_bar);
    summary_.bars.reserve(bars);
    // One more than the bars, for the point of the first row, which closes no bar.
    summary_.cumulative.reserve(bars + 1);
    summary_.mass_curve.reserve(bars + 1);
  }
}

// The first row opens the curves and adds its depth to the total, but is no step: it gives no bar,
// no witness and no largest step.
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

  // Summed before a bar can close, since close_bar records this total. A NaN depth stays in the
  // sum from its row on.
  cumulative_ += depth;
  summary_.total_depth = cumulative_;
  // Must come before last_curve_point_ is replaced: the interval's fraction is this row's less the
  // previous row's.
  if (line_ > 1) hold_witness({time, curve.first, depth, curve.second - last_curve_point_.y});
  last_curve_point_ = {curve.first, curve.second};
  summary_.last_curve = last_curve_point_;
  summary_.last_time = time;

  if (line_ == 1) {
    summary_.cumulative.push_back({time, cumulative_});
    if (std::isfinite(time)) summary_.cumulative_depth.include(cumulative_);
    summary_.mass_curve.push_back(last_curve_point_);
  } else {
    // The strict comparison keeps the earliest of equal steps, and the flag lets the first finite
    // depth in even if it is zero.
    if (std::isfinite(depth) &&
        (!summary_.has_largest_step || depth > summary_.largest_step_depth)) {
      summary_.has_largest_step = true;
      summary_.largest_step_depth = depth;
      summary_.largest_step_start = previous_time_;
      summary_.largest_step_end = time;
    }
    summary_.step_duration.include(time - previous_time_);
    if (line_ == 2) summary_.first_step_duration = time - previous_time_;
    // A new bar starts at the time of the row before its first step, so that bars meet without
    // gaps.
    if (steps_in_open_bar_ == 0) {
      open_bar_.start_time = previous_time_;
      open_bar_.depth = 0;
    }
    open_bar_.end_time = time;
    open_bar_.depth += depth;
    if (++steps_in_open_bar_ == summary_.steps_per_bar) close_bar();
  }
  // Last of all, because the largest step, the step's duration and the bar's start above read the
  // time of the row before.
  previous_time_ = time;
}

// The checks see each interval, held or not, so values chosen from the witnesses can still be
// refused by a row that was left out.
void StormAccumulator::hold_witness(const DesignWitness& witness) {
  summary_.durations.add(witness.end_time, witness.end_time_fraction);
  summary_.depths.add(witness.depth, witness.depth_fraction);
  if (summary_.witnesses.size() < design_witness_limit) {
    summary_.witnesses.push_back(witness);
    return;
  }
  // Reached only once the list is full, so this is the widest of the intervals left out, not of
  // the whole table.
  const std::optional<DesignWitness>& widest = summary_.widest_witness;
  if (std::isfinite(witness.depth_fraction) &&
      (!widest || witness.depth_fraction > widest->depth_fraction)) {
    summary_.widest_witness = witness;
  }
}

void StormAccumulator::close_bar() {
  summary_.bars.push_back(open_bar_);
  // Ranges hold only what is drawn.
  if (open_bar_.drawable()) summary_.bar_depth.include(open_bar_.depth);
  // Uses the running total and the curve point of the latest row, which add has already brought up
  // to date when a bar closes.
  summary_.cumulative.push_back({open_bar_.end_time, cumulative_});
  if (std::isfinite(open_bar_.end_time)) summary_.cumulative_depth.include(cumulative_);
  summary_.mass_curve.push_back(last_curve_point_);
  steps_in_open_bar_ = 0;
}

// Meant for after the last row: called midway, it closes the open bar short and later steps start
// another. Calling it again with no new row changes nothing. The reference lasts as long as the
// accumulator.
const StormSummary& StormAccumulator::summary() {
  if (steps_in_open_bar_ > 0) close_bar();
  return summary_;
}

namespace {

// numerator / denominator when both are finite and the denominator is not
// zero; NaN otherwise.
double quotient(double numerator, double denominator) {
  if (!std::isfinite(numerator) || !std::isfinite(denominator) || denominator == 0) {
    return std::nan("");
  }
  return numerator / denominator;
}

// Within the rounding of the single-precision values pluvo computes with.
bool near(double a, double b) {
  // The tolerance is relative: around 60 min, it allows a difference of about 0.00006 min. Two
  // zeros are near.
  return std::fabs(a - b) <= 1e-6 * std::fmax(std::fabs(a), std::fabs(b));
}

std::string minutes(double value) { return label_number(value, 6) + " min"; }

std::string millimetres(double value) { return label_number(value) + " mm"; }

}  // namespace

StormIdentity storm_identity(const StormSummary& summary) {
  StormIdentity identity;
  identity.intervals = summary.steps;
  identity.table_end = summary.last_time;
  identity.intervals_sum = summary.total_depth;
  identity.last_fraction = summary.last_curve;
  // These may be the exact values or the plain quotients of the tables; the identity does not
  // carry which.
  const DesignValues design = design_values(summary);
  identity.duration = design.duration;
  identity.design_depth = design.depth;
  const Range& lengths = summary.step_duration;
  identity.interval = summary.steps > 0 ? summary.first_step_duration : std::nan("");
  // The steps may differ by a billionth of the longest. step_duration skips non-finite values, so
  // the count of non-finite times is needed to rule out a table with holes.
  identity.uniform_intervals = summary.steps > 0 && !lengths.empty &&
                               lengths.high - lengths.low <= 1e-9 * std::fabs(lengths.high) &&
                               summary.time_values.total() == 0;
  // Minutes become hours to give mm/h: 10 mm in 5 min is 10 / (5 / 60) = 120. A step of no length
  // or with a non-finite time gives NaN.
  identity.peak_intensity =
      summary.has_largest_step
          ? quotient(summary.largest_step_depth,
                     (summary.largest_step_end - summary.largest_step_start) / 60)
          : std::nan("");
  // With steps of 7 min and a duration of 60, a table ending at 56 or 63 is off. An unknown
  // duration or end is not reported as off, so totals_warning then stays empty.
  identity.off_duration = std::isfinite(identity.duration) && identity.duration > 0 &&
                          std::isfinite(identity.table_end) &&
                          !near(identity.table_end, identity.duration);
  return identity;
}

std::string totals_warning(const StormSummary& summary) {
  StormIdentity identity = storm_identity(summary);
  if (!identity.off_duration) return "";
  // Only equal intervals can be blamed for not dividing the duration; otherwise the sentence just
  // states where the table fails to end.
  std::string reason = identity.uniform_intervals
                           ? "o intervalo de " + minutes(identity.interval) +
                                 " não divide a duração de " + minutes(identity.duration)
                           : "a tabela não termina na duração de " + minutes(identity.duration);
  // Chooses the Portuguese singular or plural in both places around the count.
  const bool one = identity.intervals == 1;
  return reason + ": a tabela vai até " + minutes(identity.table_end) +
         (one ? " e seu " : " e seus ") +
         label_decimal(static_cast<long long>(identity.intervals), 0) +
         (one ? " intervalo soma " : " intervalos somam ") + millimetres(identity.intervals_sum) +
         ", não a precipitação de projeto de " + millimetres(identity.design_depth) +
         " (a curva de massa termina em " + label_number(identity.last_fraction.x) + " / " +
         label_number(identity.last_fraction.y) + ")";
}

}  // namespace grafico
