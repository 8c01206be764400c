// How the data's values map onto the page: the axes around the data and the
// linear maps from values to millimetres.
#pragma once

#include "grafico/axis_ticks.h"
#include "grafico/page_geometry.h"
#include "grafico/storm_summary.h"

namespace grafico {

/// Maps [domain_low, domain_high] linearly onto [page_low, page_high].
struct LinearScale {
  double domain_low = 0;
  double domain_high = 1;
  double page_low = 0;
  double page_high = 1;
  double operator()(double value) const;
};

struct HyetographScales {
  Axis time;
  Axis depth;
  Axis cumulative;
  LinearScale x;
  LinearScale depth_y;
  LinearScale cumulative_y;
};

struct MassCurveScales {
  Axis time_fraction;
  Axis depth_fraction;
  LinearScale x;
  LinearScale y;
};

/// Axes around the data: the time axis ends with the table, the depths
/// from zero on round ticks, with room above the tallest bar for its label,
/// the cumulative depth's ticks on the same grid lines as the bars' depth.
HyetographScales hyetograph_scales(const StormSummary& summary, const Rect& plot);
MassCurveScales mass_curve_scales(const StormSummary& summary, const Rect& plot);

/// The millimetres the depth axis leaves above the tallest bar: its label,
/// raised above the bar and clear of a grid line.
double peak_label_headroom();

/// The rectangle of a bar on the page: from the zero line to its depth.
Rect bar_rect(const Bar& bar, const HyetographScales& scales);

/// The tallest drawable bar of positive depth, or none.
const Bar* tallest_bar(const StormSummary& summary);
// It points into the summary, which must outlive it.
const Bar* tallest_bar(const StormSummary&& summary) = delete;

}  // namespace grafico
