#include "grafico/data_scales.h"

#include <algorithm>
#include <cmath>

namespace grafico {

namespace {

// A depth axis always shows the zero line the bars stand on.
Axis axis_from_zero(const Range& range) {
  if (range.empty) return round_axis(0, 1);
  return round_axis(std::min(0.0, range.low), std::max(0.0, range.high));
}

// Fractions run from 0 to 1 unless the data leave that range; the
// duration's, like the time, ends with the table.
Axis fraction_axis(const Range& range, AxisEnds ends = AxisEnds::round) {
  if (range.empty) return round_axis(0, 1);
  return round_axis(std::min(0.0, range.low), std::max(1.0, range.high), 5, ends);
}

// The depth axis goes on past the tallest bar until its label fits between
// the bar and the plot's top, clear of the grid lines: the label then stands
// over the bar it names. A few rounds at most, each a rounder
// axis than the one before.
Axis depth_axis_with_headroom(const Range& depths, double plot_height) {
  Axis axis = axis_from_zero(depths);
  if (depths.empty || !(depths.high > 0) || !(plot_height > 0) || !std::isfinite(depths.high)) {
    return axis;
  }
  for (int round = 0; round < 4; ++round) {
    const double per_mm = (axis.high() - axis.low()) / plot_height;
    const double needed = depths.high + peak_label_headroom() * per_mm;
    if (!std::isfinite(needed) || needed <= axis.high()) break;
    axis = round_axis(std::min(0.0, depths.low), needed);
  }
  return axis;
}

}  // namespace

// Room for the label twice over with its clearances: wherever a grid line
// falls in it, the label fits on one side of it.
double peak_label_headroom() {
  const double label =
      font::bar_label * (glyph_rise + glyph_drop) + 2 * place::label_grid_clearance;
  return place::bar_label_rise + 2 * label;
}

double LinearScale::operator()(double value) const {
  // Differences of halves, which no finite domain overflows; a value far
  // outside the domain is held a thousand plot widths away, still a number.
  double span = domain_high / 2 - domain_low / 2;
  if (!(span != 0) || !std::isfinite(value)) return page_low;
  double position = (value / 2 - domain_low / 2) / span;
  position = std::clamp(position, -1000.0, 1000.0);
  return page_low + position * (page_high - page_low);
}

HyetographScales hyetograph_scales(const StormSummary& summary, const Rect& plot) {
  HyetographScales scales;
  // The time axis ends where the table ends.
  scales.time = summary.time.empty
                    ? round_axis(0, 1)
                    : round_axis(summary.time.low, summary.time.high, 6, AxisEnds::data);
  scales.depth = depth_axis_with_headroom(summary.bar_depth, plot.height);
  // The cumulative depth's ticks on the grid lines of the bars' axis.
  const Range& cumulative = summary.cumulative_depth;
  scales.cumulative = cumulative.empty ? aligned_axis(scales.depth, 0, 1)
                                       : aligned_axis(scales.depth, std::min(0.0, cumulative.low),
                                                      std::max(0.0, cumulative.high));
  scales.x = {scales.time.low(), scales.time.high(), plot.left, plot.right()};
  scales.depth_y = {scales.depth.low(), scales.depth.high(), plot.bottom(), plot.top};
  scales.cumulative_y = {scales.cumulative.low(), scales.cumulative.high(), plot.bottom(),
                         plot.top};
  return scales;
}

MassCurveScales mass_curve_scales(const StormSummary& summary, const Rect& plot) {
  MassCurveScales scales;
  scales.time_fraction = fraction_axis(summary.curve_time, AxisEnds::data);
  scales.depth_fraction = fraction_axis(summary.curve_depth);
  scales.x = {scales.time_fraction.low(), scales.time_fraction.high(), plot.left, plot.right()};
  scales.y = {scales.depth_fraction.low(), scales.depth_fraction.high(), plot.bottom(), plot.top};
  return scales;
}

Rect bar_rect(const Bar& bar, const HyetographScales& scales) {
  double x0 = scales.x(bar.start_time);
  double x1 = scales.x(bar.end_time);
  double y0 = scales.depth_y(0);
  double y1 = scales.depth_y(bar.depth);
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

const Bar* tallest_bar(const StormSummary& summary) {
  const Bar* tallest = nullptr;
  for (const Bar& bar : summary.bars) {
    if (!bar.drawable()) continue;
    if (tallest == nullptr || bar.depth > tallest->depth) tallest = &bar;
  }
  return tallest != nullptr && tallest->depth > 0 ? tallest : nullptr;
}

}  // namespace grafico
