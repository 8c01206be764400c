/*
 * Draws the storm summary as one SVG page and returns it as a string. The title, subtitle, notes
 * and footer are wrapped first, because their line counts decide the page layout; after that the
 * elements are written from top to bottom through a single XML writer. SVG paints later elements
 * over earlier ones, so in each panel the grid comes before the data and the data before the axes.
 * Text helpers return strings, drawing helpers append to the shared figure, and values that are
 * not finite become gaps or words instead of coordinates.
 */
#include "grafico/svg_figure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "grafico/figure_layout.h"
#include "grafico/number_text.h"
#include "grafico/xml_text.h"

namespace grafico {

namespace {

// Okabe-Ito colours, told apart with every common colour-vision deficiency.
constexpr const char* bar_fill = "#56B4E9";        // sky blue
// Also used for the label over the tallest bar, so that the text about the bars shares one colour.
constexpr const char* bar_text = "#0072B2";        // blue, for the bars' axis
// Shared by both curves, their markers, the legend's line and the title of the right axis, which
// ties that axis to its curve.
constexpr const char* cumulative_colour = "#D55E00";  // vermillion
// Set as the fill of the root element too, which is why text in this colour carries no fill of its
// own.
constexpr const char* ink = "#1a1a1a";
constexpr const char* soft_ink = "#555555";
constexpr const char* note_ink = "#7a3b00";
constexpr const char* faint_ink = "#777777";
constexpr const char* grid = "#dddddd";
// Bars narrow enough to lose their white separators are drawn without.
constexpr std::size_t outlined_bars = 150;
// Lines with few enough points get a marker on each.
constexpr std::size_t marked_points = 60;

std::string minutes(double value) { return label_number(value, 6) + " min"; }

std::string depth_text(double depth) { return label_number(depth) + " mm"; }

std::string count_text(std::uint64_t count) {
  return label_decimal(static_cast<long long>(count), 0);
}

// The singular is used for exactly one; zero takes the plural, "0 intervalos".
std::string intervals_text(std::uint64_t count) {
  return count_text(count) + (count == 1 ? " intervalo" : " intervalos");
}

enum class Anchor { start, middle, end };

// Callers fill this by position, as in {font::tick, Anchor::middle}, and leave the rest to the
// defaults, so the order of the fields matters. `fill` is a borrowed pointer and has to outlive
// the call.
struct TextStyle {
  double size = font::tick;
  Anchor anchor = Anchor::start;
  const char* fill = ink;
  bool bold = false;
};

// A thin layer over the XML writer for lines and text. The string given to the constructor
// receives the document, so it has to outlive the figure.
class Figure {
 public:
  explicit Figure(std::string& out) : xml(out) {}

  void line(double x1, double y1, double x2, double y2, const char* stroke, double width) {
    xml.element("line", {{"x1", x1}, {"y1", y1}, {"x2", x2}, {"y2", y2}, {"stroke", stroke},
                         {"stroke-width", width}});
  }
  void text(double x, double y, std::string_view content, const TextStyle& style) {
    std::vector<XmlAttribute> attributes{{"x", x}, {"y", y}, {"font-size", style.size}};
    // "start" is SVG's own default for the anchor, so it is not written.
    if (style.anchor == Anchor::middle) attributes.emplace_back("text-anchor", "middle");
    if (style.anchor == Anchor::end) attributes.emplace_back("text-anchor", "end");
    // Compared by content, not by pointer. Text in the plain ink inherits its fill from the root
    // element.
    if (std::string_view(style.fill) != ink) attributes.emplace_back("fill", style.fill);
    if (style.bold) attributes.emplace_back("font-weight", "bold");
    xml.element("text", attributes, content);
  }
  // Turned a quarter to the left about (x, y), centred there.
  void vertical_text(double x, double y, std::string_view content, double size,
                     const char* fill) {
    // SVG applies the transforms from right to left: the text is turned about the origin and then
    // moved, so x and y stay plain page coordinates.
    xml.element("text",
                {{"transform", "translate(" + length_text(x) + " " + length_text(y) +
                                   ") rotate(-90)"},
                 {"text-anchor", "middle"},
                 {"font-size", size},
                 {"fill", fill}},
                content);
  }

  // Public so that the panels can write paths, rectangles, circles and groups directly.
  XmlWriter xml;
};

// Path data of a polyline through the points, broken where a point is not
// finite; with `positions`, also the points' places on the page.
std::string polyline(const std::vector<Point>& points, const LinearScale& map_x,
                     const LinearScale& map_y, std::vector<Point>* positions) {
  std::string d;
  bool pen_down = false;
  for (const Point& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      // The next finite point starts a new stroke. Two finite points, a NaN and another finite
      // point give M, L and M, with nothing drawn across the gap.
      pen_down = false;
      continue;
    }
    double x = map_x(p.x);
    double y = map_y(p.y);
    d += pen_down ? 'L' : 'M';
    d += length_text(x);
    d += ' ';
    d += length_text(y);
    pen_down = true;
    // Just the finite points are collected, already mapped to the page, so this list can be
    // shorter than `points`.
    if (positions != nullptr) positions->push_back({x, y});
  }
  return d;
}

// A curve of the figure's second colour, its points marked while they are few.
void marked_curve(Figure& figure, const char* id, const std::vector<Point>& series,
                  const LinearScale& x, const LinearScale& y) {
  std::vector<Point> points;
  // Counted over the whole series, including points that are not finite: 60 points still get
  // markers, 61 do not.
  bool few = series.size() <= marked_points;
  // Without the list the loop below has nothing to mark, so a long series is drawn as a bare line.
  std::string line = polyline(series, x, y, few ? &points : nullptr);
  // The path data is empty when no point is finite; no element is written then.
  if (line.empty()) return;
  figure.xml.element("path", {{"id", id},
                              {"fill", "none"},
                              {"stroke", cumulative_colour},
                              {"stroke-width", curve_stroke},
                              {"stroke-linejoin", "round"},
                              {"d", line}});
  // Written after the path, so the markers lie on top of the line. They also show a finite point
  // with gaps on both sides, whose lone M strokes nothing.
  for (const Point& p : points) {
    figure.xml.element("circle", {{"cx", p.x}, {"cy", p.y}, {"r", marker_radius},
                                  {"fill", cumulative_colour}});
  }
}

void horizontal_grid(Figure& figure, const Axis& axis, const LinearScale& y, const Rect& plot) {
  figure.xml.start("g", {{"shape-rendering", "crispEdges"}});
  for (int i = 0; i < axis.count; ++i) {
    double value = axis.tick(i);
    // The tick at the low end gets no grid line. The comparison is exact, so a tick that differs
    // by a rounding error would still get one.
    if (value == axis.low()) continue;
    figure.line(plot.left, y(value), plot.right(), y(value), grid, grid_stroke);
  }
  figure.xml.end("g");
}

void vertical_grid(Figure& figure, const Axis& axis, const LinearScale& x, const Rect& plot) {
  figure.xml.start("g", {{"shape-rendering", "crispEdges"}});
  for (int i = 0; i < axis.count; ++i) {
    double value = axis.tick(i);
    if (value == axis.low()) continue;
    figure.line(x(value), plot.top, x(value), plot.bottom(), grid, grid_stroke);
  }
  // When the axis ends away from a round tick, the loop has no line for the plot's right edge, so
  // it is added here.
  if (axis.end_apart()) figure.line(plot.right(), plot.top, plot.right(), plot.bottom(), grid, grid_stroke);
  figure.xml.end("g");
}

// The axis under a plot: its round ticks, and its end, labelled when it is
// not a round tick, where the labels of round ticks too near it give way.
void bottom_axis(Figure& figure, const Axis& axis, const LinearScale& x, const Rect& plot,
                 const std::string& title) {
  figure.xml.element("line", {{"x1", plot.left}, {"y1", plot.bottom()}, {"x2", plot.right()},
                              {"y2", plot.bottom()}, {"stroke", ink},
                              {"stroke-width", axis_stroke}, {"stroke-linecap", "square"}});
  // Low enough to clear the side axes' zero labels beside the corners.
  const double label_y = plot.bottom() + tick_length + place::bottom_labels;
  const TextStyle tick_style{font::tick, Anchor::middle};
  std::string end_label = label_number(axis.high(), 6);
  // The end label is centred on the plot's right edge, so half its width reaches back into the
  // plot.
  double end_half = estimated_width(end_label, font::tick) / 2;
  for (int i = 0; i < axis.count; ++i) {
    double at = x(axis.tick(i));
    std::string label = axis.label(i);
    // Suppose the plot ends at 180, the end label is 10 wide, this label 8 and the clearance 1.
    // The end label then starts at 175, and a tick beyond 170 is dropped, since 170 + 4 + 1 is
    // 175. Its mark goes with its label.
    if (axis.end_apart() &&
        at + estimated_width(label, font::tick) / 2 + place::label_clearance >
            plot.right() - end_half) {
      continue;
    }
    figure.line(at, plot.bottom(), at, plot.bottom() + tick_length, ink, axis_stroke);
    figure.text(at, label_y, label, tick_style);
  }
  // The end is drawn apart from the loop, which handles the round ticks alone and has made room
  // for this label.
  if (axis.end_apart()) {
    figure.line(plot.right(), plot.bottom(), plot.right(), plot.bottom() + tick_length, ink,
                axis_stroke);
    figure.text(plot.right(), label_y, end_label, tick_style);
  }
  figure.text((plot.left + plot.right()) / 2, plot.bottom() + place::bottom_title, title,
              {font::axis_title, Anchor::middle});
}

// `side` is -1 for the left axis, +1 for the right one.
void side_axis(Figure& figure, const Axis& axis, const LinearScale& y, const Rect& plot, int side,
               const std::string& title, const char* title_colour) {
  double at_x = side < 0 ? plot.left : plot.right();
  figure.xml.element("line", {{"x1", at_x}, {"y1", plot.top}, {"x2", at_x},
                              {"y2", plot.bottom()}, {"stroke", ink},
                              {"stroke-width", axis_stroke}, {"stroke-linecap", "square"}});
  double widest = 0;
  for (int i = 0; i < axis.count; ++i) {
    double at_y = y(axis.tick(i));
    figure.line(at_x, at_y, at_x + side * tick_length, at_y, ink, axis_stroke);
    std::string label = axis.label(i);
    // The left labels end at the axis, well away from the page's edge; the
    // right ones start at it.
    figure.text(at_x + side * (tick_length + tick_gap), at_y + place::side_label_drop, label,
                {font::tick, side < 0 ? Anchor::end : Anchor::start});
    // An estimate, as no font is measured here; the gap added to it below has to cover the
    // difference.
    widest = std::max(widest, estimated_width(label, font::tick));
  }
  // Turned a quarter to the left, the glyphs stand on the axis side of their
  // baseline: on the right the baseline moves out by their height.
  double title_x = at_x + side * (tick_length + tick_gap + widest + place::side_title_gap);
  if (side > 0) title_x += font::axis_title * place::turned_glyph_height;
  // Labels of extreme magnitudes are long: the title then stands at the
  // page's edge rather than past it.
  double glyph_height = font::axis_title * place::turned_glyph_height;
  // The turned glyphs reach left from their baseline, so the lower bound is their height rather
  // than zero. At the right the bound is the page margin.
  title_x = std::clamp(title_x, glyph_height, page_width - page_margin);
  figure.vertical_text(title_x, (plot.top + plot.bottom()) / 2, title, font::axis_title,
                       title_colour);
}

// "2 NaN e 1 infinito na 2.ª coluna (a partir da linha 5)" for one column.
std::string non_finite_text(const NonFinite& values, const char* column) {
  std::vector<std::string> parts;
  if (values.nan > 0) parts.push_back(count_text(values.nan) + " NaN");
  // Both signs are reported as one number, although they are counted apart.
  std::uint64_t infinities = values.positive_infinity + values.negative_infinity;
  if (infinities > 0) {
    parts.push_back(count_text(infinities) + (infinities == 1 ? " infinito" : " infinitos"));
  }
  std::string text = parts[0];
  if (parts.size() > 1) text += " e " + parts[1];
  return text + " " + column + " (primeiro na linha " + count_text(values.first_line) + ")";
}

// Joins what is wrong in the two columns after the file's name, separated by a semicolon. The
// result is empty when both columns are finite, and note_lines uses that to decide whether to add
// the note.
std::string file_note(const std::string& name, const NonFinite& first, const char* first_column,
                      const NonFinite& second, const char* second_column) {
  std::vector<std::string> parts;
  if (first.total() > 0) parts.push_back(non_finite_text(first, first_column));
  if (second.total() > 0) parts.push_back(non_finite_text(second, second_column));
  if (parts.empty()) return "";
  std::string text = name + ": " + parts[0];
  if (parts.size() > 1) text += "; " + parts[1];
  return text;
}

// The three numbers a reader looks for first, each in a column of its own,
// every text fitted to its column.
struct KeyFigure {
  std::string caption;
  std::string value;
  std::string detail;
};

// The order of the result is the order of the columns on the page: design depth, largest interval,
// duration. Each figure starts with wording for an unknown value, which is replaced once the
// number proves finite.
std::vector<KeyFigure> key_figures(const StormSummary& summary, const StormIdentity& identity) {
  KeyFigure design{"Precipitação de projeto", "não determinada", ""};
  if (std::isfinite(identity.design_depth)) design.value = depth_text(identity.design_depth);
  // The order of the tests matters. Non-finite depths also spoil the total, so they are named
  // first; a total that is not finite after that comes from finite depths whose sum overflowed.
  // The later cases can then print the total as a number.
  if (summary.depth_values.total() > 0) {
    design.detail = "soma com valores não finitos";
  } else if (!std::isfinite(summary.total_depth)) {
    design.detail = "soma além do maior número";
  } else if (identity.off_duration) {
    design.detail = "soma dos intervalos: " + depth_text(summary.total_depth);
  } else if (!std::isfinite(identity.design_depth)) {
    design.detail = "soma dos intervalos: " + depth_text(summary.total_depth);
  } else {
    design.detail = "igual à soma dos intervalos";
  }

  // The dash stays when no step has a finite depth, and the detail tells that case from a table
  // with no steps.
  KeyFigure largest{"Maior intervalo", "\u2014",
                    summary.steps == 0 ? "nenhum intervalo" : "nenhum intervalo finito"};
  if (summary.has_largest_step) {
    largest.value = depth_text(summary.largest_step_depth);
    // The unit is written once, after the end time, in the form "de 20 a 30 min".
    largest.detail = "de " + label_number(summary.largest_step_start, 6) + " a " +
                     minutes(summary.largest_step_end);
    // The intensity is NaN when the step has no length or a time that is not finite; the depth and
    // the times are still given.
    if (std::isfinite(identity.peak_intensity)) {
      largest.detail += " \u00B7 " + label_number(identity.peak_intensity) + " mm/h";
    }
  }

  KeyFigure duration{"Duração", "não determinada", ""};
  if (std::isfinite(identity.duration)) duration.value = minutes(identity.duration);
  // Tested first, because a table without steps is not uniform either and would otherwise read as
  // "0 intervalos de duração variável".
  if (summary.steps == 0) {
    duration.detail = "nenhum intervalo";
  } else if (identity.uniform_intervals) {
    duration.detail = intervals_text(summary.steps) + " de " + minutes(identity.interval);
  } else {
    duration.detail = intervals_text(summary.steps) + " de duração variável";
  }
  return {design, largest, duration};
}

void draw_key_figures(Figure& figure, const PageLayout& page,
                      const std::vector<KeyFigure>& figures) {
  for (std::size_t i = 0; i < figures.size(); ++i) {
    double x = page.key_columns[i];
    // A column ends a gap before the next one starts; the last one runs to the right margin. The
    // page has to offer at least as many columns as there are figures.
    double width = i + 1 < figures.size() ? page.key_columns[i + 1] - x - place::key_column_gap
                                          : page_width - page_margin - x;
    FittedText caption = fit_text(figures[i].caption, width, font::key_caption,
                                  font::smallest_key_caption);
    // The last argument asks for bold widths and has to match the bold style the value is drawn
    // in.
    FittedText value = fit_text(figures[i].value, width, font::key_value,
                                font::smallest_key_value, true);
    FittedText detail = fit_text(figures[i].detail, width, font::key_detail,
                                 font::smallest_key_detail);
    // Each text is drawn at the size returned with it, since it was fitted to the column at that
    // size.
    figure.text(x, page.key_caption_y, caption.text, {caption.size, Anchor::start, soft_ink});
    figure.text(x, page.key_value_y, value.text, {value.size, Anchor::start, ink, true});
    if (!detail.text.empty()) {
      figure.text(x, page.key_detail_y, detail.text, {detail.size, Anchor::start, soft_ink});
    }
  }
}

// One row above the plot, clear of the data wherever the storm peaks.
void legend(Figure& figure, const PageLayout& page) {
  const Rect& plot = page.hyetograph;
  // The baseline of the legend's text. Page coordinates grow downwards, so subtracting the rises
  // lifts the swatch and the line to the height of the letters.
  double y = page.legend_y;
  double x = plot.left;
  figure.xml.element("rect", {{"x", x},
                              {"y", y - place::legend_swatch_rise},
                              {"width", place::legend_swatch},
                              {"height", place::legend_swatch_height},
                              {"fill", bar_fill}, {"shape-rendering", "crispEdges"}});
  const std::string bars = "Altura do intervalo (à esquerda)";
  figure.text(x + place::legend_text, y, bars, {font::legend});
  // The second entry starts after the estimated width of the first, so a longer wording above
  // moves it to the right.
  x += place::legend_text + estimated_width(bars, font::legend) + place::legend_gap;
  figure.line(x, y - place::legend_line_rise, x + place::legend_swatch, y - place::legend_line_rise,
              cumulative_colour, curve_stroke);
  figure.text(x + place::legend_text, y, "Precipitação acumulada (à direita)", {font::legend});
}

// Draws from back to front: grid, bars, cumulative curve, label of the tallest bar, axes and
// legend. Bars and curve share the time scale, but depth per bar is read on the left axis and the
// cumulative depth on the right one.
void hyetograph_panel(Figure& figure, const StormSummary& summary, const PageLayout& page) {
  const Rect& plot = page.hyetograph;
  HyetographScales scales = hyetograph_scales(summary, plot);
  horizontal_grid(figure, scales.depth, scales.depth_y, plot);

  // The bars: one path, edges on whole device pixels so print stays sharp.
  std::string d;
  const Bar* tallest = nullptr;
  for (const Bar& bar : summary.bars) {
    // A bar with a time or depth that is not finite leaves an empty place; it can be neither drawn
    // nor tallest.
    if (!bar.drawable()) continue;
    Rect r = bar_rect(bar, scales);
    // From the top left corner the outline goes right, down, back left, and closes. A rectangle at
    // 30, 50 that is 2 wide and 20 high becomes M30 50h2v20h-2z.
    d += 'M';
    d += length_text(r.left);
    d += ' ';
    d += length_text(r.top);
    d += 'h';
    d += length_text(r.width);
    d += 'v';
    d += length_text(r.height);
    d += 'h';
    d += length_text(-r.width);
    d += 'z';
    // The strict comparison keeps the first of equally tall bars. The pointer refers into
    // `summary.bars`, which does not change while the panel is drawn.
    if (tallest == nullptr || bar.depth > tallest->depth) tallest = &bar;
  }
  std::vector<XmlAttribute> bar_attributes{{"id", "barras"}, {"fill", bar_fill}};
  // Counts the bars that are not drawable as well. Up to 150 bars get the white outline.
  if (summary.bars.size() <= outlined_bars) {
    bar_attributes.emplace_back("stroke", "#ffffff");
    bar_attributes.emplace_back("stroke-width", bar_separator);
  }
  bar_attributes.emplace_back("shape-rendering", "crispEdges");
  // With no drawable bar the path is left out altogether; the axes, curve and legend are still
  // handled.
  if (!d.empty()) {
    bar_attributes.emplace_back("d", d);
    figure.xml.element("path", bar_attributes);
  }

  marked_curve(figure, "acumulada", summary.cumulative, scales.x, scales.cumulative_y);

  // The tallest bar says what it holds: one interval, or the intervals it
  // groups. Started where it stays inside the plot.
  if (tallest != nullptr && tallest->depth > 0) {
    // Reached only for a positive depth, so a storm whose bars are all zero gets no label.
    Rect r = bar_rect(*tallest, scales);
    std::string label = depth_text(tallest->depth);
    // With 3 steps per bar the label ends in "em 3 intervalos". A last bar that holds fewer steps
    // would be described with the same number.
    if (summary.steps_per_bar > 1) label += " em " + intervals_text(summary.steps_per_bar);
    double width = estimated_width(label, font::bar_label);
    // Centred on the bar, then pushed inside the plot when the bar is near a side. std::clamp
    // needs its bounds in order, so the label and both insets have to fit in the plot's width.
    double x = std::clamp(r.left + r.width / 2 - width / 2, plot.left + place::bar_label_inset,
                          plot.right() - width - place::bar_label_inset);
    figure.text(x, r.top - place::bar_label_rise, label, {font::bar_label, Anchor::start, bar_text});
  }

  // The axes come after the bars and the curve, so that their lines stay visible along the plot's
  // edges.
  bottom_axis(figure, scales.time, scales.x, plot, "Tempo desde o início da chuva (min)");
  side_axis(figure, scales.depth, scales.depth_y, plot, -1,
            summary.steps_per_bar > 1 ? "Altura por barra (mm)" : "Altura do intervalo (mm)",
            bar_text);
  side_axis(figure, scales.cumulative, scales.cumulative_y, plot, +1,
            "Precipitação acumulada (mm)", cumulative_colour);
  legend(figure, page);
}

void mass_curve_panel(Figure& figure, const StormSummary& summary, const PageLayout& page,
                      const std::string& curve_name) {
  const Rect& plot = page.mass_curve;
  // These scales belong to this panel alone; both of its axes show fractions instead of minutes
  // and millimetres.
  MassCurveScales scales = mass_curve_scales(summary, plot);
  // The file name can be of any length, so the title is fitted to the text's width and may come
  // back smaller or shortened.
  FittedText title = fit_text("Curva de massa adimensional (" + curve_name + ")",
                              text_width, font::panel_title, font::smallest_panel_title, true);
  figure.text(plot.left, page.mass_title_y, title.text, {title.size, Anchor::start, ink, true});
  horizontal_grid(figure, scales.depth_fraction, scales.y, plot);
  vertical_grid(figure, scales.time_fraction, scales.x, plot);

  // The same points in time as the cumulative curve above: the first row and the end of each bar.
  marked_curve(figure, "curva", summary.mass_curve, scales.x, scales.y);

  // Rain at a constant rate, for comparison: over the curve, so that it
  // shows where the two are one (a storm of one interval).
  figure.xml.element("line", {{"x1", scales.x(0)}, {"y1", scales.y(0)}, {"x2", scales.x(1)},
                              {"y2", scales.y(1)}, {"stroke", "#999999"}, {"stroke-width", uniform_stroke},
                              {"stroke-dasharray", uniform_dashes}});
  // Its label level, above the line where a fourth-quartile curve, far
  // below it, leaves room: a slanted label's words are boxes that overlap
  // in some clients' measure.
  figure.text(scales.x(place::uniform_label_time), scales.y(place::uniform_label_depth),
              "chuva uniforme",
              {font::uniform_label, Anchor::start, faint_ink});

  bottom_axis(figure, scales.time_fraction, scales.x, plot, "Fração da duração da chuva");
  side_axis(figure, scales.depth_fraction, scales.y, plot, -1, "Fração da precipitação", ink);
}

// Grouping, a table that does not end at the duration, and missing values, between the two
// panels, each wrapped to the text's width.
std::vector<std::string> note_lines(const StormSummary& summary, const FigureSources& sources) {
  std::vector<std::string> notes;
  if (summary.steps_per_bar > 1) {
    // 4320 steps grouped by 3 read as 3 intervals per bar and 1440 bars.
    notes.push_back("Intervalos agrupados: cada barra soma " + count_text(summary.steps_per_bar) +
                    " intervalos (" + count_text(summary.bars.size()) +
                    " barras para " + intervals_text(summary.steps) + ").");
  }
  std::string warning = totals_warning(summary);
  if (!warning.empty()) notes.push_back("Atenção: " + warning + ".");
  std::string curve = file_note(sources.curve_name, summary.curve_time_values, "na 1.ª coluna",
                                summary.curve_depth_values, "na 2.ª coluna");
  std::string hyetograph = file_note(sources.hyetograph_name, summary.time_values, "no tempo",
                                     summary.depth_values, "na altura");
  // The heading is shared by both files, so it is added once, if either of them has something to
  // list.
  if (!curve.empty() || !hyetograph.empty()) {
    notes.push_back("Valores não finitos, desenhados como lacunas:");
    if (!curve.empty()) notes.push_back(curve + ".");
    if (!hyetograph.empty()) notes.push_back(hyetograph + ".");
  }
  std::vector<std::string> lines;
  for (const std::string& note : notes) {
    // The wrapped lines are a temporary that lives until this loop ends, so the references into it
    // stay valid.
    for (std::string& line : wrap_text(note, text_width, font::note)) lines.push_back(line);
  }
  // Cut before the layout is computed, which therefore never gets more than `most_note_lines`
  // lines to place.
  if (lines.size() > static_cast<std::size_t>(most_note_lines)) {
    lines.resize(most_note_lines);
    // The starting and smallest sizes are the same, so the line cannot shrink to make room for the
    // ellipsis and has to be shortened.
    lines.back() = fit_text(lines.back() + " \u2026", text_width, font::note, font::note).text;
  }
  return lines;
}

// At most `most` lines, the last cut with an ellipsis when there are more.
std::vector<std::string> at_most(std::vector<std::string> lines, int most, double size,
                                 bool bold = false) {
  if (lines.size() > static_cast<std::size_t>(most)) {
    lines.resize(static_cast<std::size_t>(most));
    lines.back() = fit_text(lines.back() + "\u2026", text_width, size, size, bold).text;
  }
  return lines;
}

}  // namespace

namespace {

// The facts of the subtitle, in order of reading. The duration and the intervals have a wording
// for the unknown case and are always present; the design depth and the peak are left out when
// they are not finite. The list is therefore never empty, which identity_line relies on.
std::vector<std::string> identity_parts(const StormSummary& summary) {
  StormIdentity identity = storm_identity(summary);
  std::vector<std::string> parts;
  parts.push_back(std::isfinite(identity.duration) ? "Duração " + minutes(identity.duration)
                                                   : "Duração não determinada");
  if (std::isfinite(identity.design_depth)) {
    parts.push_back("precipitação de projeto " + depth_text(identity.design_depth));
  }
  if (summary.steps == 0) {
    parts.push_back("nenhum intervalo");
  } else if (identity.uniform_intervals) {
    parts.push_back(intervals_text(summary.steps) + " de " + minutes(identity.interval));
  } else {
    parts.push_back(intervals_text(summary.steps) + " de duração variável");
  }
  if (std::isfinite(identity.peak_intensity)) {
    parts.push_back("pico " + label_number(identity.peak_intensity) + " mm/h");
  }
  return parts;
}

// The parts in as few lines as they fit, a part never broken.
std::vector<std::string> packed_lines(const std::vector<std::string>& parts, double size) {
  std::vector<std::string> lines;
  for (const std::string& part : parts) {
    // The separator is measured along with the part. A part wider than the text still gets a line
    // of its own, which svg_figure shortens later.
    if (!lines.empty() &&
        estimated_width(lines.back() + " \u00B7 " + part, size) <= text_width) {
      lines.back() += " \u00B7 " + part;
    } else {
      lines.push_back(part);
    }
  }
  return lines;
}

}  // namespace

// The parts on a single line, whatever its width. svg_figure uses it as the first try for the
// subtitle and, uncut, in the description.
std::string identity_line(const StormSummary& summary) {
  std::vector<std::string> parts = identity_parts(summary);
  std::string line = parts[0];
  for (std::size_t i = 1; i < parts.size(); ++i) line += " \u00B7 " + parts[i];
  return line;
}

// Works in two stages: texts are wrapped and counted, then the page is laid out and written.
// Moving a text's wrapping after the layout would leave its lines without reserved room.
std::string svg_figure(const StormSummary& summary, const FigureSources& sources) {
  const std::string title = sources.title.empty() ? default_title : sources.title;
  const std::string identity = identity_line(summary);
  const std::string origin = "Quarto quartil de Huff \u00B7 dados de " + sources.curve_name +
                             " e " + sources.hyetograph_name;

  // The title at its size on up to two lines, or smaller.
  double title_size = font::title;
  // Tried at full size first. When that takes too many lines, the title is wrapped again from the
  // start, since smaller letters break at other words.
  std::vector<std::string> title_lines = wrap_text(title, text_width, title_size, true);
  if (title_lines.size() > static_cast<std::size_t>(most_title_lines)) {
    title_size = font::small_title;
    title_lines = at_most(wrap_text(title, text_width, title_size, true), most_title_lines,
                          title_size, true);
  }
  FittedText subtitle = fit_text(identity, text_width, font::subtitle, font::smallest_subtitle);
  std::vector<std::string> subtitle_lines{subtitle.text};
  // A changed text means that the identity did not fit on one line even at the smallest size. It
  // is then packed again from whole parts, so that a line break falls between facts.
  if (subtitle.text != identity) {
    subtitle_lines = at_most(packed_lines(identity_parts(summary), font::smallest_subtitle),
                             most_subtitle_lines, font::smallest_subtitle);
    // A part too long for a line of its own is cut at the size drawn.
    for (std::string& line : subtitle_lines) {
      line = fit_text(line, text_width, font::smallest_subtitle, font::smallest_subtitle).text;
    }
  }
  std::vector<std::string> notes = note_lines(summary, sources);
  // PLUVO_VERSION has to be a string literal, as it is joined to the text before it at compile
  // time.
  std::vector<std::string> footer = at_most(
      wrap_text(origin + " \u00B7 pluvo-grafico " PLUVO_VERSION, text_width, font::footer),
      most_footer_lines, font::footer);
  const PageLayout page = page_layout(static_cast<int>(title_lines.size()),
                                      static_cast<int>(subtitle_lines.size()),
                                      static_cast<int>(notes.size()),
                                      static_cast<int>(footer.size()));

  std::string out;
  // A starting size to spare reallocations, not a limit: 2000 bars reserve 65536 + 128000 bytes.
  out.reserve(64 * 1024 + summary.bars.size() * 64);
  Figure figure(out);
  figure.xml.declaration();
  // The viewBox repeats the page's width and height in millimetres, so one unit in the drawing is
  // one millimetre on paper.
  figure.xml.start("svg",
                   {{"xmlns", "http://www.w3.org/2000/svg"},
                    {"width", length_text(page_width) + "mm"},
                    {"height", length_text(page_height) + "mm"},
                    {"viewBox", "0 0 " + length_text(page_width) + " " + length_text(page_height)},
                    {"font-family", "'DejaVu Sans', 'Liberation Sans', Arial, Helvetica, sans-serif"},
                    {"fill", ink}});
  figure.xml.element("title", {}, title);
  // Uses the full title and identity, so what was shortened in the visible lines can still be read
  // here.
  std::string description = title + ". " + identity + ". " + origin + ".";
  std::string warning = totals_warning(summary);
  if (!warning.empty()) description += " Atenção: " + warning + ".";
  figure.xml.element("desc", {}, description);
  // The white background is the first thing painted; any later place would cover what was drawn
  // before it.
  figure.xml.element("rect", {{"width", "100%"}, {"height", "100%"}, {"fill", "#ffffff"}});

  for (std::size_t i = 0; i < title_lines.size(); ++i) {
    figure.text(text_left, page.title_y + static_cast<double>(i) * page.title_line, title_lines[i],
                {title_size, Anchor::start, ink, true});
  }
  // After repacking, the lines were measured at the smallest size and must be drawn at it, even if
  // a single line came out.
  double subtitle_size = subtitle_lines.size() > 1 || subtitle.text != identity
                             ? font::smallest_subtitle
                             : subtitle.size;
  for (std::size_t i = 0; i < subtitle_lines.size(); ++i) {
    figure.text(text_left, page.subtitle_y + static_cast<double>(i) * page.subtitle_line,
                subtitle_lines[i], {subtitle_size, Anchor::start, soft_ink});
  }
  draw_key_figures(figure, page, key_figures(summary, storm_identity(summary)));
  hyetograph_panel(figure, summary, page);
  // The notes that fit the page, the last cut with an ellipsis.
  if (notes.size() > static_cast<std::size_t>(page.note_lines)) {
    // The layout may grant fewer lines than it was asked for, so the notes are cut a second time,
    // to the number it returned.
    notes = at_most(notes, page.note_lines, font::note);
  }
  for (std::size_t i = 0; i < notes.size(); ++i) {
    figure.text(text_left, page.notes_y + static_cast<double>(i) * page.note_line, notes[i],
                {font::note, Anchor::start, note_ink});
  }
  mass_curve_panel(figure, summary, page, sources.curve_name);
  for (std::size_t i = 0; i < footer.size(); ++i) {
    // Counted upwards from the bottom: with two lines the second sits at `footer_y` and the first
    // one line height above it.
    double y = page.footer_y - static_cast<double>(footer.size() - 1 - i) * page.footer_line;
    figure.text(text_left, y, footer[i], {font::footer, Anchor::start, "#999999"});
  }
  figure.xml.end("svg");
  return out;
}

}  // namespace grafico
