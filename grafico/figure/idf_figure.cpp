/*
 * Writes a complete SVG document as a string: a log-log plot of intensity over duration with a
 * legend entry for each series. The entry point scans all the series once to fix the two axes,
 * draws grid, frame and axis titles, then draws the series one by one. The scan's result is passed
 * unchanged to the later steps, so it has to come before any of them. All output goes through one
 * XML writer in document order, which in SVG is also painting order: what is written later covers
 * what came before. The same test for drawable values guards both the scan and the drawing, so no
 * plotted point falls outside the axes.
 */
#include "grafico/idf_figure.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "grafico/figure_colours.h"
#include "grafico/number_text.h"
#include "grafico/xml_writer.h"

namespace grafico {

namespace {

// The page and the plot, in millimetres.
constexpr double width = 180;
constexpr double height = 130;
constexpr double plot_left = 24;
constexpr double plot_top = 16;
constexpr double plot_width = 112;
constexpr double plot_height = 92;
// 24 + 112 + 6 = 142 mm, which leaves 38 mm to the page's right edge for the line samples and
// labels.
constexpr double legend_left = plot_left + plot_width + 6;
constexpr double font = 3.2;

// The series told apart by a dash pattern as well as by their order in the
// legend, so that grey print keeps them apart.
// The first is solid.
constexpr const char* dashes[] = {"", "4 1.5", "1.2 1.2", "5 1.5 1.2 1.5", "8 2", "2.5 2.5"};

// A line's stroke, dashed after `dash` unless it is the solid one.
std::vector<XmlAttribute> stroke(std::vector<XmlAttribute> attributes, const char* dash) {
  attributes.push_back({"stroke", colour::cumulative});
  attributes.push_back({"stroke-width", 0.4});
  // The solid pattern is the empty string, so its first character is the terminator and the
  // attribute is left out.
  if (*dash != 0) attributes.push_back({"stroke-dasharray", dash});
  return attributes;
}

// Both ends must be positive and `high` above `low`, or the division in `at` has no finite result.
struct LogAxis {
  double low = 1;    // at or below the data
  double high = 10;  // at or above it
  // The distance from the axis's low end, as the value's share of the logarithmic range times
  // `length`: on an axis from 1 to 100, the value 10 lies halfway, at 46 of 92 mm.
  double at(double value, double length) const {
    return (std::log10(value) - std::log10(low)) / (std::log10(high) - std::log10(low)) * length;
  }
};

// NaN fails the first comparison and infinity the second, so whatever passes has a finite
// logarithm.
bool drawable(double value) { return value > 0 && std::isfinite(value); }

// The ticks of an axis: a mantissa and a power of ten.
using Tick = std::pair<long long, int>;

// {5, -1} gives 0.5. The pair is kept beside the double so that a label can be made from whole
// numbers, with no binary rounding.
double tick_value(const Tick& tick) {
  return static_cast<double>(tick.first) * std::pow(10.0, tick.second);
}

// Intensities: 1, 2 and 5 times each power of ten, the axis from the tick
// at or below the least value to the one at or above the largest.
std::vector<Tick> intensity_ticks(double least, double most) {
  std::vector<Tick> ticks;
  // With no drawable point the range arrives as infinity to 0. It gets the ticks 1 and 10 here,
  // before the logarithm of infinity could be cast to an int.
  if (!(least <= most)) return {{1, 0}, {1, 1}};
  const int first = static_cast<int>(std::floor(std::log10(least)));
  const int last = static_cast<int>(std::ceil(std::log10(most)));
  for (int exponent = first; exponent <= last; ++exponent) {
    for (long long mantissa : {1LL, 2LL, 5LL}) {
      const double value = tick_value({mantissa, exponent});
      const bool below = value <= least;
      // Only the last tick at or below the least value stays. For 3 to 80, 1 is pushed, then
      // dropped when 2 proves to be below as well; the result is 2, 5, 10, 20, 50, 100.
      if (below && !ticks.empty()) ticks.clear();
      if (value >= most) {
        ticks.push_back({mantissa, exponent});
        return ticks;
      }
      ticks.push_back({mantissa, exponent});
    }
  }
  return ticks;
}

// Durations: the minutes the sources tabulate, the axis at the table's own
// first and last durations.
constexpr double duration_ticks[] = {1, 2, 5, 10, 15, 30, 60, 120, 240, 360, 720, 1440, 2880};

struct Plot {
  LogAxis x, y;
  std::vector<Tick> y_ticks;
  double px(double minutes) const { return plot_left + x.at(minutes, plot_width); }
  // SVG's y grows downwards, so the height on the axis is taken off the plot's bottom edge.
  double py(double intensity) const {
    return plot_top + plot_height - y.at(intensity, plot_height);
  }
};

Plot plot_of(const IdfFigureContent& content) {
  // The least values start at infinity and the largest at 0, so the first drawable point replaces
  // both, and a range left reversed means there was none.
  double least_x = std::numeric_limits<double>::infinity(), most_x = 0;
  double least_y = least_x, most_y = 0;
  for (const IdfFigureSeries& series : content.series) {
    for (const auto* points : {&series.printed, &series.curve}) {
      for (const auto& [minutes, intensity] : *points) {
        // A point counts only when both its values are drawable, so a bad intensity does not let
        // its duration stretch the axis.
        if (!drawable(minutes) || !drawable(intensity)) continue;
        least_x = std::min(least_x, minutes);
        most_x = std::max(most_x, minutes);
        least_y = std::min(least_y, intensity);
        most_y = std::max(most_y, intensity);
      }
    }
  }
  Plot plot;
  if (least_x <= most_x) {
    // A single duration would make an axis of no length; it becomes the low end of one decade, 60
    // to 600 for 60 minutes.
    plot.x = {least_x, most_x > least_x ? most_x : least_x * 10};
  }
  plot.y_ticks = intensity_ticks(least_y, most_y);
  plot.y = {tick_value(plot.y_ticks.front()), tick_value(plot.y_ticks.back())};
  // When all the intensities equal one tick value, such as 10, the only tick is that one, and the
  // axis runs from it to ten times as much.
  if (!(plot.y.high > plot.y.low)) plot.y.high = plot.y.low * 10;
  return plot;
}

void draw_axes(XmlWriter& xml, const Plot& plot) {
  xml.start("g", {{"font-size", font}, {"fill", colour::ink}});
  for (double minutes : duration_ticks) {
    // The time axis ends at the data, not at ticks, so ticks beyond it would land outside the
    // frame: data from 7 to 1440 minutes get 10 up to 1440.
    if (minutes < plot.x.low || minutes > plot.x.high) continue;
    const double x = plot.px(minutes);
    xml.element("line", {{"x1", x},
                         {"y1", plot_top},
                         {"x2", x},
                         {"y2", plot_top + plot_height},
                         {"stroke", colour::grid},
                         {"stroke-width", 0.2}});
    xml.element("text", {{"x", x}, {"y", plot_top + plot_height + 4.5}, {"text-anchor", "middle"}},
                label_decimal(static_cast<long long>(minutes), 0));
  }
  for (const Tick& tick : plot.y_ticks) {
    const double y = plot.py(tick_value(tick));
    xml.element("line", {{"x1", plot_left},
                         {"y1", y},
                         {"x2", plot_left + plot_width},
                         {"y2", y},
                         {"stroke", colour::grid},
                         {"stroke-width", 0.2}});
    xml.element("text", {{"x", plot_left - 1.5}, {"y", y + 1.1}, {"text-anchor", "end"}},
                label_decimal(tick.first, tick.second));
  }
  xml.element("rect", {{"x", plot_left},
                       {"y", plot_top},
                       {"width", plot_width},
                       {"height", plot_height},
                       {"fill", "none"},
                       {"stroke", colour::ink},
                       {"stroke-width", 0.3}});
  xml.element("text",
              {{"x", plot_left + plot_width / 2},
               {"y", plot_top + plot_height + 10},
               {"text-anchor", "middle"}},
              "Duração (min)");
  xml.element(
      "text",
      {{"transform", Transform{7, plot_top + plot_height / 2, -90}}, {"text-anchor", "middle"}},
      "Intensidade (mm/h)");
  xml.end("g");
}

void draw_series(XmlWriter& xml, const Plot& plot, const IdfFigureSeries& series,
                 std::size_t index) {
  // After the sixth series the patterns start again, the seventh being solid like the first.
  const char* dash = dashes[index % std::size(dashes)];
  PathData path;
  bool drawing = false;
  for (const auto& [minutes, intensity] : series.curve) {
    if (!drawable(minutes) || !drawable(intensity)) {
      // Lifts the pen, so the next drawable point starts a new stretch and the gap is not bridged
      // by a straight line.
      drawing = false;
      continue;
    }
    if (drawing) {
      path.line_to(plot.px(minutes), plot.py(intensity));
    } else {
      path.move_to(plot.px(minutes), plot.py(intensity));
    }
    drawing = true;
  }
  xml.start("g", {{"aria-label", series.label}});
  if (!path.empty()) {
    xml.element("path", stroke({{"d", path}, {"fill", "none"}}, dash));
  }
  // Drawn after the curve, so the points lie on top of it. They look alike in every series; only
  // the lines carry the dash pattern.
  for (const auto& [minutes, intensity] : series.printed) {
    if (!drawable(minutes) || !drawable(intensity)) continue;
    xml.element("circle", {{"cx", plot.px(minutes)},
                           {"cy", plot.py(intensity)},
                           {"r", 0.8},
                           {"fill", colour::bars},
                           {"stroke", colour::bar_text},
                           {"stroke-width", 0.2}});
  }
  // Legend rows stand 6 mm apart from the plot's top: baselines at 20, 26, 32 mm and so on. The
  // sample line runs 1 mm above the baseline, beside the letters.
  const double y = plot_top + 4 + 6 * static_cast<double>(index);
  xml.element(
      "line",
      stroke({{"x1", legend_left}, {"y1", y - 1}, {"x2", legend_left + 8}, {"y2", y - 1}}, dash));
  xml.element("text",
              {{"x", legend_left + 10}, {"y", y}, {"font-size", font}, {"fill", colour::ink}},
              series.label);
  xml.end("g");
}

}  // namespace

DrawnFigure draw_idf_figure(const IdfFigureContent& content) {
  DrawnFigure drawn;
  drawn.size = {width, height};
  // The writer fills `drawn.svg`, so the document is complete only once the root element is closed
  // below.
  XmlWriter xml(drawn.svg);
  xml.declaration();
  // The viewBox repeats the size in millimetres, which makes one user unit one millimetre; the
  // plain numbers used throughout rely on that.
  xml.start("svg",
            {{"xmlns", "http://www.w3.org/2000/svg"},
             {"width", length_text(drawn.size.width) + "mm"},
             {"height", length_text(drawn.size.height) + "mm"},
             XmlAttribute::lengths("viewBox", {0, 0, drawn.size.width, drawn.size.height}),
             {"font-family", "'DejaVu Sans', 'Liberation Sans', Arial, Helvetica, sans-serif"},
             {"role", "img"}});
  xml.element("title", {}, content.title);
  xml.element("desc", {}, content.description);
  xml.element("rect", {{"width", width}, {"height", height}, {"fill", colour::page}});
  xml.element("text",
              {{"x", plot_left},
               {"y", 8},
               {"font-size", 4.2},
               {"font-weight", "bold"},
               {"fill", colour::ink}},
              content.title);
  const Plot plot = plot_of(content);
  // Axes go before the series so that the grid stays behind the curves and points. With no series
  // they are still drawn, from 1 to 10 both ways.
  draw_axes(xml, plot);
  for (std::size_t i = 0; i < content.series.size(); ++i) {
    draw_series(xml, plot, content.series[i], i);
  }
  if (!content.note.empty()) {
    xml.element("text",
                {{"x", plot_left},
                 {"y", plot_top + plot_height + 16},
                 {"font-size", 2.8},
                 {"fill", colour::soft_ink}},
                content.note);
  }
  xml.end("svg");
  return drawn;
}

std::string idf_figure_svg(const IdfFigureContent& content) { return draw_idf_figure(content).svg; }

}  // namespace grafico
