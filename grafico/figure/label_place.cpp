#include "grafico/label_place.h"

#include <algorithm>
#include <cmath>

namespace grafico {

namespace {

// Strict comparisons: boxes that only share an edge do not overlap.
bool overlap(const Rect& a, const Rect& b) {
  return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

Rect widened(const Rect& box, double margin) {
  return {box.left - margin, box.top - margin, box.width + 2 * margin, box.height + 2 * margin};
}

bool crosses(const std::vector<Point>& line, const Rect& box) {
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (segment_crosses(line[i - 1], line[i], box)) return true;
  }
  return false;
}

bool clear(const Rect& box, const LabelSurroundings& around) {
  const Rect& plot = around.plot;
  if (box.left < plot.left + place::bar_label_inset ||
      box.right() > plot.right() - place::bar_label_inset ||
      box.top < plot.top + place::label_grid_clearance || box.bottom() > plot.bottom()) {
    return false;
  }
  for (double y : around.grid_lines) {
    if (y > box.top - place::label_grid_clearance &&
        y < box.bottom() + place::label_grid_clearance) {
      return false;
    }
  }
  for (const Rect& bar : around.bars) {
    if (overlap(box, bar)) return false;
  }
  // The line has a width, and a renderer's glyphs may run a little past
  // the measured text: a margin of the grid's clearance all round.
  return !crosses(around.line, widened(box, place::label_grid_clearance));
}

// Clear of the uniform line and of the mass curve, inside the plot.
bool clear_of_curves(const Rect& box, const Rect& plot, const Point& start, const Point& end,
                     const std::vector<Point>& curve) {
  const double inset = place::bar_label_inset;
  if (box.left < plot.left + inset || box.right() > plot.right() - inset ||
      box.top < plot.top + inset || box.bottom() > plot.bottom() - inset) {
    return false;
  }
  if (segment_crosses(start, end, widened(box, place::label_grid_clearance))) return false;
  return !crosses(curve, widened(box, place::uniform_label_clearance));
}

}  // namespace

Rect text_box(const TextSpot& spot, double width, double size) {
  return {spot.x, spot.baseline - size * glyph_rise, width, size * (glyph_rise + glyph_drop)};
}

// A NaN point marks a break in the curve, so a segment touching one crosses nothing.
bool segment_crosses(const Point& a, const Point& b, const Rect& box) {
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
    return false;
  }
  // Liang and Barsky: clip the segment's parameter to each side's slab.
  double low = 0;
  double high = 1;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.left, box.right() - a.x, a.y - box.top, box.bottom() - a.y};
  // From (0,5) to (10,5) with a box spanning 4 to 6 both ways, low becomes 0.4 and high 0.6, so it
  // crosses; p is 0 vertically, where only the sign of q matters.
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    double t = q[i] / p[i];
    if (p[i] < 0) {
      low = std::max(low, t);
    } else {
      high = std::min(high, t);
    }
    if (low > high) return false;
  }
  return true;
}

TextSpot peak_label_spot(const Rect& bar, double width, double size,
                         const LabelSurroundings& around) {
  const Rect& plot = around.plot;
  const double lowest_start = plot.left + place::bar_label_inset;
  const double highest_start =
      std::max(lowest_start, plot.right() - width - place::bar_label_inset);
  const double middle = bar.left + bar.width / 2;
  const TextSpot above{std::clamp(middle - width / 2, lowest_start, highest_start),
                       bar.top - place::bar_label_rise};
  // Over the bar: centred on it, or a quarter of it across the bar's middle
  // to the left or to the right; right above it, then higher and higher in
  // quarter steps of a line up to the plot's top, past a grid line or the
  // cumulative line, with a leader down to the bar.
  const double step = size * (glyph_rise + glyph_drop);
  const double starts[] = {above.x, std::clamp(middle - width * 3 / 4, lowest_start, highest_start),
                           std::clamp(middle - width / 4, lowest_start, highest_start)};
  for (double baseline = above.baseline;
       baseline - size * glyph_rise >= plot.top + place::label_grid_clearance;
       baseline -= step / 4) {
    for (double x : starts) {
      if (x >= middle || x + width <= middle) continue;
      TextSpot spot{x, baseline, baseline != above.baseline};
      if (clear(text_box(spot, width, size), around)) return spot;
    }
  }
  // Beside the top, where the bar itself is as tall as the label, lower
  // step by step while the bar is taller.
  const double first_baseline = bar.top + size * glyph_rise;
  for (double baseline = first_baseline; baseline + size * glyph_drop <= bar.bottom();
       baseline += step) {
    for (double x :
         {bar.right() + place::bar_label_beside, bar.left - place::bar_label_beside - width}) {
      TextSpot spot{x, baseline};
      if (clear(text_box(spot, width, size), around)) return spot;
    }
  }
  return above;
}

TextSpot uniform_label_spot(const Rect& plot, const Point& start, const Point& end, double width,
                            double size, const std::vector<Point>& curve) {
  const double height = size * (glyph_rise + glyph_drop);
  auto at = [&](double fraction) {
    return Point{start.x + fraction * (end.x - start.x), start.y + fraction * (end.y - start.y)};
  };
  auto spot_of = [&](const Rect& box) { return TextSpot{box.left, box.top + size * glyph_rise}; };
  // The line rises to the right: a box above it is nearest by its lower
  // right corner, one below it by its upper left corner.
  auto above = [&](const Point& p) {
    return Rect{p.x - width, p.y - place::uniform_label_gap - height, width, height};
  };
  auto below = [&](const Point& p) {
    return Rect{p.x, p.y + place::uniform_label_gap, width, height};
  };
  constexpr int steps_each_way = 9;
  constexpr double step = 1.0 / 20;
  for (int k = 0; k <= steps_each_way; ++k) {
    for (double fraction : {0.5 - k * step, 0.5 + k * step}) {
      for (const Rect& box : {above(at(fraction)), below(at(fraction))}) {
        if (clear_of_curves(box, plot, start, end, curve)) return spot_of(box);
      }
      if (k == 0) break;
    }
  }
  return spot_of(above(at(0.5)));
}

}  // namespace grafico
