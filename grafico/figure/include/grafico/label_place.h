// Where the figure's two labels go, inside their plots: the tallest bar's
// above the bar, or beside its top, wherever it is clear of the cumulative
// line, the grid lines and the other bars; the uniform rain's beside its
// line, wherever it is clear of the mass curve.
#pragma once

#include <vector>

#include "grafico/page_geometry.h"
#include "grafico/storm_summary.h"

namespace grafico {

/// What a label must keep clear of, on the page. The line's points are in
/// order; a point that is not finite breaks it.
struct LabelSurroundings {
  Rect plot;
  std::vector<double> grid_lines;  // the heights of the horizontal grid lines
  std::vector<Rect> bars;
  std::vector<Point> line;
};

/// The start and baseline of a text; `leader` when it stands higher above
/// its bar than a label's rise, so that a line joins the two.
struct TextSpot {
  double x = 0;
  double baseline = 0;
  bool leader = false;
};

/// The box a text of `width` at `size` takes from its spot.
Rect text_box(const TextSpot& spot, double width, double size);

/// The first clear spot for a label of `width` at `size` on `bar`: centred
/// above it, then higher and higher above it, then beside its top on the
/// right and on the left, lower and lower; where none is clear, above it
/// inside the plot's sides.
TextSpot peak_label_spot(const Rect& bar, double width, double size,
                         const LabelSurroundings& around);

/// The first clear spot for the uniform rain's label of `width` at `size`,
/// beside its line from `start` to `end`: at the line's middle, then a
/// twentieth of it further each way in turn, above the line (the box's
/// lower right corner by it) and then below it (the upper left corner). It
/// keeps clear of the line and of `curve`, the mass curve with its markers,
/// inside `plot`; where no spot is clear, above the line's middle.
TextSpot uniform_label_spot(const Rect& plot, const Point& start, const Point& end, double width,
                            double size, const std::vector<Point>& curve);

/// Whether the segment from `a` to `b` passes through the box.
bool segment_crosses(const Point& a, const Point& b, const Rect& box);

}  // namespace grafico
