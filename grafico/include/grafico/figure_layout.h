// Where things stand on the page, in millimetres from the top left corner,
// and how data values map onto it.
#pragma once

#include "grafico/axis_ticks.h"
#include "grafico/storm_summary.h"

namespace grafico {

struct Rect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
};

/// An A4 report's text width: 180 mm by 240 mm.
inline constexpr double page_width = 180;
inline constexpr double page_height = 240;
/// The hyetograph: bars against the left axis, the cumulative line against
/// the right one.
inline constexpr Rect hyetograph_plot{24, 50, 128, 80};
/// The dimensionless mass curve below it.
inline constexpr Rect mass_curve_plot{24, 168, 128, 52};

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

/// Round axes around the data (depths always from zero) and their scales.
HyetographScales hyetograph_scales(const StormSummary& summary);
MassCurveScales mass_curve_scales(const StormSummary& summary);

/// The rectangle of a bar on the page: from the zero line to its depth.
Rect bar_rect(const Bar& bar, const HyetographScales& scales);

}  // namespace grafico
