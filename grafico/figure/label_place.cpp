#include "grafico/label_place.h"

#include <algorithm>
#include <cmath>

namespace grafico {

namespace {

bool overlap(const Rect& a, const Rect& b) {
  return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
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
  const double margin = place::label_grid_clearance;
  const Rect wide{box.left - margin, box.top - margin, box.width + 2 * margin,
                  box.height + 2 * margin};
  for (std::size_t i = 1; i < around.line.size(); ++i) {
    if (segment_crosses(around.line[i - 1], around.line[i], wide)) return false;
  }
  return true;
}

}  // namespace

Rect text_box(const TextSpot& spot, double width, double size) {
  return {spot.x, spot.baseline - size * glyph_rise, width, size * (glyph_rise + glyph_drop)};
}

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

}  // namespace grafico
