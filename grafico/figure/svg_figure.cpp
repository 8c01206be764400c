#include "grafico/svg_figure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "grafico/data_scales.h"
#include "grafico/figure_colours.h"
#include "grafico/label_place.h"
#include "grafico/number_text.h"
#include "grafico/page_geometry.h"
#include "grafico/text_measure.h"
#include "grafico/xml_writer.h"

namespace grafico {

namespace {

constexpr std::string_view ellipsis = "\u2026";

enum class Anchor { start, middle, end };

struct TextStyle {
  double size = font::tick;
  Anchor anchor = Anchor::start;
  const char* fill = colour::ink;
  bool bold = false;
  const char* id = nullptr;
};

class Figure {
 public:
  explicit Figure(std::string& out) : xml(out) {}

  void line(double x1, double y1, double x2, double y2, const char* stroke, double width) {
    xml.element("line", {{"x1", x1},
                         {"y1", y1},
                         {"x2", x2},
                         {"y2", y2},
                         {"stroke", stroke},
                         {"stroke-width", width}});
  }
  void text(double x, double y, std::string_view content, const TextStyle& style) {
    std::vector<XmlAttribute> attributes;
    if (style.id != nullptr) attributes.emplace_back("id", style.id);
    attributes.insert(attributes.end(), {{"x", x}, {"y", y}, {"font-size", style.size}});
    if (style.anchor == Anchor::middle) attributes.emplace_back("text-anchor", "middle");
    if (style.anchor == Anchor::end) attributes.emplace_back("text-anchor", "end");
    if (std::string_view(style.fill) != colour::ink) attributes.emplace_back("fill", style.fill);
    if (style.bold) attributes.emplace_back("font-weight", "bold");
    xml.element("text", attributes, content);
  }
  // Turned a quarter to the left about (x, y), centred there.
  void vertical_text(double x, double y, std::string_view content, double size, const char* fill) {
    xml.element("text",
                {{"transform", Transform{x, y, -90}},
                 {"text-anchor", "middle"},
                 {"font-size", size},
                 {"fill", fill}},
                content);
  }
  void lines(double x, double first_y, double step, const std::vector<std::string>& texts,
             const TextStyle& style) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      text(x, first_y + static_cast<double>(i) * step, texts[i], style);
    }
  }

  XmlWriter xml;
};

// A polyline through the points, broken where a point is not finite, and
// the points' places on the page (NaN where it is broken).
struct Polyline {
  PathData path;
  std::vector<Point> places;
};

Polyline polyline(const std::vector<Point>& points, const LinearScale& map_x,
                  const LinearScale& map_y) {
  Polyline out;
  bool pen_down = false;
  for (const Point& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      if (pen_down) out.places.push_back({std::nan(""), std::nan("")});
      pen_down = false;
      continue;
    }
    double x = map_x(p.x);
    double y = map_y(p.y);
    if (pen_down) {
      out.path.line_to(x, y);
    } else {
      out.path.move_to(x, y);
    }
    out.places.push_back({x, y});
    pen_down = true;
  }
  return out;
}

// A curve of the figure's second colour, its points marked while they are
// few; its places on the page.
std::vector<Point> marked_curve(Figure& figure, const char* id, const std::vector<Point>& series,
                                const LinearScale& x, const LinearScale& y) {
  Polyline line = polyline(series, x, y);
  if (line.path.empty()) return {};
  figure.xml.element("path", {{"id", id},
                              {"fill", "none"},
                              {"stroke", colour::cumulative},
                              {"stroke-width", curve_stroke},
                              {"stroke-linejoin", "round"},
                              {"d", line.path}});
  if (series.size() <= marked_points) {
    for (const Point& p : line.places) {
      if (!std::isfinite(p.x)) continue;
      figure.xml.element(
          "circle", {{"cx", p.x}, {"cy", p.y}, {"r", marker_radius}, {"fill", colour::cumulative}});
    }
  }
  return line.places;
}

enum class GridLines { across, down };

// Grid lines at the axis's ticks but its first, which the axis line draws;
// across a plot for a vertical axis, down it for a horizontal one, and at an
// end that is not a tick.
std::vector<double> grid(Figure& figure, const Axis& axis, const LinearScale& scale,
                         const Rect& plot, GridLines direction) {
  std::vector<double> at;
  for (int i = 0; i < axis.count; ++i) {
    if (axis.tick(i) != axis.low()) at.push_back(scale(axis.tick(i)));
  }
  if (axis.end_apart()) at.push_back(scale(axis.high()));
  figure.xml.start("g", {{"shape-rendering", "crispEdges"}});
  for (double place : at) {
    if (direction == GridLines::across) {
      figure.line(plot.left, place, plot.right(), place, colour::grid, grid_stroke);
    } else {
      figure.line(place, plot.top, place, plot.bottom(), colour::grid, grid_stroke);
    }
  }
  figure.xml.end("g");
  return at;
}

// The axis under a plot: its round ticks, and its end, labelled when it is
// not a round tick, where the labels of round ticks too near it give way.
void bottom_axis(Figure& figure, const Axis& axis, const LinearScale& x, const Rect& plot,
                 const std::string& title) {
  figure.xml.element("line", {{"x1", plot.left},
                              {"y1", plot.bottom()},
                              {"x2", plot.right()},
                              {"y2", plot.bottom()},
                              {"stroke", colour::ink},
                              {"stroke-width", axis_stroke},
                              {"stroke-linecap", "square"}});
  // Low enough to clear the side axes' zero labels beside the corners.
  const double label_y = plot.bottom() + tick_length + place::bottom_labels;
  const TextStyle tick_style{font::tick, Anchor::middle};
  std::string end_label = label_number(axis.high(), 6);
  double end_half = text_width(end_label, font::tick) / 2;
  for (int i = 0; i < axis.count; ++i) {
    double at = x(axis.tick(i));
    std::string label = axis.label(i);
    if (axis.end_apart() &&
        at + text_width(label, font::tick) / 2 + place::label_clearance > plot.right() - end_half) {
      continue;
    }
    figure.line(at, plot.bottom(), at, plot.bottom() + tick_length, colour::ink, axis_stroke);
    figure.text(at, label_y, label, tick_style);
  }
  if (axis.end_apart()) {
    figure.line(plot.right(), plot.bottom(), plot.right(), plot.bottom() + tick_length, colour::ink,
                axis_stroke);
    figure.text(plot.right(), label_y, end_label, tick_style);
  }
  figure.text((plot.left + plot.right()) / 2, plot.bottom() + place::bottom_title, title,
              {font::axis_title, Anchor::middle});
}

// `side` is -1 for the left axis, +1 for the right one.
void side_axis(Figure& figure, const Axis& axis, const LinearScale& y, const Rect& plot,
               const PageLayout& page, int side, const std::string& title,
               const char* title_colour) {
  double at_x = side < 0 ? plot.left : plot.right();
  figure.xml.element("line", {{"x1", at_x},
                              {"y1", plot.top},
                              {"x2", at_x},
                              {"y2", plot.bottom()},
                              {"stroke", colour::ink},
                              {"stroke-width", axis_stroke},
                              {"stroke-linecap", "square"}});
  double widest = 0;
  for (int i = 0; i < axis.count; ++i) {
    double at_y = y(axis.tick(i));
    figure.line(at_x, at_y, at_x + side * tick_length, at_y, colour::ink, axis_stroke);
    std::string label = axis.label(i);
    // The left labels end at the axis, well away from the page's edge; the
    // right ones start at it.
    figure.text(at_x + side * (tick_length + tick_gap), at_y + place::side_label_drop, label,
                {font::tick, side < 0 ? Anchor::end : Anchor::start});
    widest = std::max(widest, text_width(label, font::tick));
  }
  // Turned a quarter to the left, the glyphs stand on the axis side of their
  // baseline: on the right the baseline moves out by their height.
  double glyph_height = font::axis_title * place::turned_glyph_height;
  double title_x = at_x + side * (tick_length + tick_gap + widest + place::side_title_gap);
  if (side > 0) title_x += glyph_height;
  // Labels of extreme magnitudes are long: the title then stands at the
  // page's edge rather than past it.
  title_x = std::clamp(title_x, glyph_height, page.width - page_margin);
  figure.vertical_text(title_x, (plot.top + plot.bottom()) / 2, title, font::axis_title,
                       title_colour);
}

// The parts in as few lines as they fit at `size`, a part never broken, at
// most `most` lines, each cut to the width.
std::vector<std::string> packed_lines(const std::vector<std::string>& parts, double width,
                                      double size, std::size_t most) {
  std::vector<std::string> lines;
  for (const std::string& part : parts) {
    std::string joined = lines.empty() ? part : lines.back() + part_separator + part;
    if (!lines.empty() && text_width(joined, size) <= width) {
      lines.back() = joined;
    } else {
      lines.push_back(part);
    }
  }
  if (lines.size() > most) {
    lines.resize(most);
    lines.back() += ellipsis;
  }
  for (std::string& line : lines) line = cut_to_width(line, width, size);
  return lines;
}

// At most `most` lines, the last cut with an ellipsis when there are more.
std::vector<std::string> at_most(std::vector<std::string> lines, std::size_t most, double width,
                                 double size) {
  if (lines.size() > most && most > 0) {
    lines.resize(most);
    lines.back() = cut_to_width(lines.back() + std::string(ellipsis), width, size);
  }
  return lines;
}

// The three key figures, each in a column of its own, every text fitted
// to its column: a caption too long for one line at the least size goes on
// two, broken at blanks; a detail on as many lines as it needs, broken
// between its parts and then at blanks, a number never parted from its
// unit. A text that must still be cut is named in `shortened`.
struct KeyTexts {
  std::vector<std::string> caption;
  double caption_size = font::key_caption;
  FittedText value;
  std::vector<std::string> detail;
  double detail_size = font::key_detail;
};

double key_column_width(const PageLayout& page, std::size_t i) {
  return i + 1 < 3 ? page.key_columns[i + 1] - page.key_columns[i] - place::key_column_gap
                   : page.text_right() - page.key_columns[i];
}

// `text` as lines of `width` at its first size that fits it on one line, or
// at `smallest` on at most `most` lines broken at blanks.
std::vector<std::string> fitted_lines(const std::string& text, double width, double size,
                                      double smallest, std::size_t most, double& drawn_size,
                                      std::vector<std::string>& shortened) {
  FittedText one = fit_text(text, width, size, smallest);
  drawn_size = one.size;
  if (!one.shortened) return {one.text};
  drawn_size = smallest;
  WrappedText wrapped = wrap_text(text, width, smallest, false, most);
  if (wrapped.shortened) shortened.push_back(text);
  return wrapped.lines;
}

// The detail's parts in as few lines as they fit, a line too wide for its
// column broken at blanks.
std::vector<std::string> detail_lines(const std::string& detail, double width, double& drawn_size,
                                      std::vector<std::string>& shortened) {
  FittedText one = fit_text(detail, width, font::key_detail, font::smallest_key_detail);
  drawn_size = one.size;
  if (!one.shortened) return {one.text};
  drawn_size = font::smallest_key_detail;
  const std::string_view separator = part_separator;
  std::string_view rest = detail;
  std::vector<std::string> packed;
  auto pack = [&](std::string_view part) {
    std::string joined =
        packed.empty() ? std::string(part) : packed.back() + part_separator + std::string(part);
    if (!packed.empty() && text_width(joined, drawn_size) <= width) {
      packed.back() = joined;
    } else {
      packed.emplace_back(part);
    }
  };
  for (std::size_t at = rest.find(separator); at != std::string_view::npos;
       at = rest.find(separator)) {
    pack(rest.substr(0, at));
    rest.remove_prefix(at + separator.size());
  }
  pack(rest);
  std::vector<std::string> lines;
  bool cut = false;
  for (const std::string& line : packed) {
    WrappedText wrapped = wrap_text(line, width, drawn_size);
    cut = cut || wrapped.shortened;
    for (std::string& piece : wrapped.lines) lines.push_back(std::move(piece));
  }
  const auto most = static_cast<std::size_t>(most_key_detail_lines);
  if (cut || lines.size() > most) shortened.push_back(detail);
  return at_most(lines, most, width, drawn_size);
}

std::vector<KeyTexts> key_texts(const std::vector<KeyFigure>& figures, const PageLayout& page,
                                std::vector<std::string>& shortened) {
  std::vector<KeyTexts> out;
  for (std::size_t i = 0; i < figures.size() && i < 3; ++i) {
    const double width = key_column_width(page, i);
    KeyTexts texts;
    texts.caption = fitted_lines(
        figures[i].caption, width, font::key_caption, font::smallest_key_caption,
        static_cast<std::size_t>(most_key_caption_lines), texts.caption_size, shortened);
    // A value too wide at the least size of a value goes smaller still,
    // down to the least of any text, rather than lose its unit.
    texts.value =
        fit_text(figures[i].value, width, font::key_value, font::smallest_key_value, true);
    if (texts.value.shortened) {
      texts.value =
          fit_text(figures[i].value, width, font::smallest_key_value, smallest_text, true);
    }
    if (texts.value.shortened) shortened.push_back(figures[i].value);
    texts.detail = detail_lines(figures[i].detail, width, texts.detail_size, shortened);
    out.push_back(texts);
  }
  // One size for the captions and one for the details, the least any needs:
  // a line that fits at a size fits at a smaller one.
  double caption = font::key_caption;
  double detail = font::key_detail;
  for (const KeyTexts& texts : out) {
    caption = std::min(caption, texts.caption_size);
    detail = std::min(detail, texts.detail_size);
  }
  for (KeyTexts& texts : out) {
    texts.caption_size = caption;
    texts.detail_size = detail;
  }
  return out;
}

int key_caption_lines(const std::vector<KeyTexts>& keys) {
  std::size_t most = 1;
  for (const KeyTexts& key : keys) most = std::max(most, key.caption.size());
  return static_cast<int>(most);
}

int key_detail_lines(const std::vector<KeyTexts>& keys) {
  std::size_t most = 1;
  for (const KeyTexts& key : keys) most = std::max(most, key.detail.size());
  return static_cast<int>(most);
}

void draw_key_figures(Figure& figure, const PageLayout& page, const std::vector<KeyTexts>& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const double x = page.key_columns[i];
    const KeyTexts& key = keys[i];
    figure.lines(x, page.key_caption_y, place::key_caption_line, key.caption,
                 {key.caption_size, Anchor::start, colour::soft_ink});
    figure.text(x, page.key_value_y, key.value.text,
                {key.value.size, Anchor::start, colour::ink, true});
    if (key.detail.size() == 1 && key.detail[0].empty()) continue;
    figure.lines(x, page.key_detail_y, place::key_detail_line, key.detail,
                 {key.detail_size, Anchor::start, colour::soft_ink});
  }
}

// The legend's two entries on one line when they fit, else one a line.
struct Legend {
  std::string bars;
  std::string cumulative;
  bool one_line = true;
};

Legend legend_lines(const FigureWords& words, const PageLayout& page) {
  const double room = page.text_right() - text_left - place::legend_text;
  Legend legend{cut_to_width(words.bars_legend, room, font::legend),
                cut_to_width(words.cumulative_legend, room, font::legend), true};
  legend.one_line = place::legend_text + text_width(legend.bars, font::legend) + place::legend_gap +
                        place::legend_text + text_width(legend.cumulative, font::legend) <=
                    page.text_right() - text_left;
  return legend;
}

// Above the plot, clear of the data wherever the storm peaks.
void draw_legend(Figure& figure, const PageLayout& page, const Legend& legend) {
  double x = page.hyetograph.left;
  double y = page.legend_y;
  figure.xml.element("rect", {{"x", x},
                              {"y", y - place::legend_swatch_rise},
                              {"width", place::legend_swatch},
                              {"height", place::legend_swatch_height},
                              {"fill", colour::bars},
                              {"shape-rendering", "crispEdges"}});
  figure.text(x + place::legend_text, y, legend.bars, {font::legend});
  if (legend.one_line) {
    x += place::legend_text + text_width(legend.bars, font::legend) + place::legend_gap;
  } else {
    y += place::legend_line;
  }
  figure.line(x, y - place::legend_line_rise, x + place::legend_swatch, y - place::legend_line_rise,
              colour::cumulative, curve_stroke);
  figure.text(x + place::legend_text, y, legend.cumulative, {font::legend});
}

void hyetograph_panel(Figure& figure, const StormSummary& summary, const FigureWords& words,
                      const PageLayout& page, const Legend& legend) {
  const Rect& plot = page.hyetograph;
  HyetographScales scales = hyetograph_scales(summary, plot);
  LabelSurroundings around;
  around.plot = plot;
  around.grid_lines = grid(figure, scales.depth, scales.depth_y, plot, GridLines::across);

  // The bars: one path, edges on whole device pixels so print stays sharp.
  PathData bars;
  for (const Bar& bar : summary.bars) {
    if (!bar.drawable()) continue;
    Rect r = bar_rect(bar, scales);
    bars.move_to(r.left, r.top)
        .horizontal_by(r.width)
        .vertical_by(r.height)
        .horizontal_by(-r.width)
        .close();
    around.bars.push_back(r);
  }
  if (!bars.empty()) {
    std::vector<XmlAttribute> attributes{{"id", "barras"}, {"fill", colour::bars}};
    if (summary.bars.size() <= outlined_bars) {
      attributes.emplace_back("stroke", colour::separator);
      attributes.emplace_back("stroke-width", bar_separator);
    }
    attributes.emplace_back("shape-rendering", "crispEdges");
    attributes.emplace_back("d", bars);
    figure.xml.element("path", attributes);
  }

  around.line =
      marked_curve(figure, "acumulada", summary.cumulative, scales.x, scales.cumulative_y);

  // The tallest bar's label, clear of the line, the grid and the other bars.
  if (const Bar* tallest = tallest_bar(summary)) {
    Rect r = bar_rect(*tallest, scales);
    double width = text_width(words.peak_label, font::bar_label);
    TextSpot spot = peak_label_spot(r, width, font::bar_label, around);
    if (spot.leader) {
      const double x = r.left + r.width / 2;
      const double label_bottom = spot.baseline + font::bar_label * glyph_drop;
      figure.xml.element("line", {{"id", "guia-do-pico"},
                                  {"x1", x},
                                  {"y1", r.top - place::label_grid_clearance},
                                  {"x2", x},
                                  {"y2", label_bottom + place::label_grid_clearance},
                                  {"stroke", colour::bar_text},
                                  {"stroke-width", grid_stroke}});
    }
    figure.text(spot.x, spot.baseline, words.peak_label,
                {font::bar_label, Anchor::start, colour::bar_text, false, "rotulo-do-pico"});
  }

  bottom_axis(figure, scales.time, scales.x, plot, words.time_axis);
  side_axis(figure, scales.depth, scales.depth_y, plot, page, -1, words.depth_axis,
            colour::bar_text);
  side_axis(figure, scales.cumulative, scales.cumulative_y, plot, page, +1, words.cumulative_axis,
            colour::cumulative);
  draw_legend(figure, page, legend);
}

void mass_curve_panel(Figure& figure, const StormSummary& summary, const FigureWords& words,
                      const PageLayout& page) {
  const Rect& plot = page.mass_curve;
  MassCurveScales scales = mass_curve_scales(summary, plot);
  FittedText title = fit_text(words.mass_curve_title, page.text_width(), font::panel_title,
                              font::smallest_panel_title, true);
  figure.text(plot.left, page.mass_title_y, title.text,
              {title.size, Anchor::start, colour::ink, true});
  grid(figure, scales.depth_fraction, scales.y, plot, GridLines::across);
  grid(figure, scales.time_fraction, scales.x, plot, GridLines::down);

  const std::vector<Point> curve =
      marked_curve(figure, "curva", summary.mass_curve, scales.x, scales.y);

  // Rain at a constant rate, for comparison: over the curve, so that it
  // shows where the two are one (a storm of one interval).
  const Point start{scales.x(0), scales.y(0)};
  const Point end{scales.x(1), scales.y(1)};
  figure.xml.element("line",
                     {{"x1", start.x},
                      {"y1", start.y},
                      {"x2", end.x},
                      {"y2", end.y},
                      {"stroke", colour::faint_ink},
                      {"stroke-width", uniform_stroke},
                      XmlAttribute::lengths("stroke-dasharray", {uniform_dash, uniform_gap})});
  // Its label level beside it, on whichever side the curve leaves room: a
  // slanted label's words are boxes that overlap in some clients' measure.
  const double width = text_width(words.uniform_label, font::uniform_label);
  const TextSpot spot = uniform_label_spot(plot, start, end, width, font::uniform_label, curve);
  figure.text(spot.x, spot.baseline, words.uniform_label,
              {font::uniform_label, Anchor::start, colour::faint_ink, false, "rotulo-uniforme"});

  bottom_axis(figure, scales.time_fraction, scales.x, plot, words.fraction_time_axis);
  side_axis(figure, scales.depth_fraction, scales.y, plot, page, -1, words.fraction_depth_axis,
            colour::ink);
}

// The title at the largest size that holds it in two lines, or shortened
// at the smallest; the storm's identity under it on one line, or on two at
// the least size, a part never broken.
struct TitleBlock {
  WrappedText title;
  double title_size = font::title;
  std::vector<std::string> subtitle;
  double subtitle_size = font::subtitle;
};

TitleBlock title_block(const FigureWords& words, double width) {
  TitleBlock top;
  if (!words.title_block) return top;
  for (double size : {font::title, font::small_title, font::smallest_title}) {
    top.title_size = size;
    top.title = wrap_text(words.title, width, size, true);
    if (!top.title.shortened &&
        top.title.lines.size() <= static_cast<std::size_t>(most_title_lines)) {
      break;
    }
  }
  if (top.title.lines.size() > static_cast<std::size_t>(most_title_lines)) {
    top.title = wrap_text(words.title, width, top.title_size, true, most_title_lines);
  }
  std::string identity;
  for (const std::string& part : words.identity_parts) {
    identity += (identity.empty() ? "" : part_separator) + part;
  }
  FittedText one_line = fit_text(identity, width, font::subtitle, font::smallest_subtitle);
  top.subtitle = {one_line.text};
  top.subtitle_size = one_line.size;
  if (one_line.shortened) {
    top.subtitle_size = font::smallest_subtitle;
    top.subtitle = packed_lines(words.identity_parts, width, top.subtitle_size,
                                static_cast<std::size_t>(most_subtitle_lines));
  }
  return top;
}

}  // namespace

DrawnFigure draw_figure(const StormSummary& summary, const FigureSources& sources) {
  const FigureWords words = figure_words(summary, sources);
  const double page_width = std::clamp(sources.width, narrowest_page, widest_page);
  const double width = page_width - page_margin - text_left;
  DrawnFigure drawn;

  const TitleBlock top = title_block(words, width);
  drawn.title_shortened = top.title.shortened;
  std::vector<std::string> notes;
  for (const std::string& note : words.notes) {
    for (std::string& line : wrap_text(note, width, font::note).lines) notes.push_back(line);
  }
  notes = at_most(notes, most_note_lines, width, font::note);
  std::vector<std::string> footer =
      wrap_text(words.footer, width, font::footer, false, most_footer_lines).lines;

  PageLayout page = page_layout(page_width, {});
  const Legend legend = legend_lines(words, page);
  const std::vector<KeyTexts> keys = key_texts(words.key_figures, page, drawn.shortened_texts);
  PageLines lines;
  lines.key_caption = key_caption_lines(keys);
  lines.key_detail = key_detail_lines(keys);
  lines.title = words.title_block ? static_cast<int>(top.title.lines.size()) : 0;
  lines.subtitle = static_cast<int>(top.subtitle.size());
  lines.legend = legend.one_line ? 1 : 2;
  lines.notes = static_cast<int>(notes.size());
  lines.footer = static_cast<int>(footer.size());
  page = page_layout(page_width, lines);

  drawn.size = {page.width, page.height};
  std::string& out = drawn.svg;
  out.reserve(64 * 1024 + summary.bars.size() * 64);
  Figure figure(out);
  figure.xml.declaration();
  figure.xml.start(
      "svg", {{"xmlns", "http://www.w3.org/2000/svg"},
              {"width", length_text(drawn.size.width) + "mm"},
              {"height", length_text(drawn.size.height) + "mm"},
              XmlAttribute::lengths("viewBox", {0, 0, drawn.size.width, drawn.size.height}),
              {"font-family", "'DejaVu Sans', 'Liberation Sans', Arial, Helvetica, sans-serif"},
              {"fill", colour::ink}});
  figure.xml.element("title", {}, words.title);
  figure.xml.element("desc", {}, words.description);
  figure.xml.element("rect", {{"width", "100%"}, {"height", "100%"}, {"fill", colour::page}});

  if (words.title_block) {
    figure.lines(text_left, page.title_y, place::title_line, top.title.lines,
                 {top.title_size, Anchor::start, colour::ink, true});
    figure.lines(text_left, page.subtitle_y, place::subtitle_line, top.subtitle,
                 {top.subtitle_size, Anchor::start, colour::soft_ink});
  }
  draw_key_figures(figure, page, keys);
  hyetograph_panel(figure, summary, words, page, legend);
  // The notes that fit the page, the last cut with an ellipsis.
  notes = at_most(notes, static_cast<std::size_t>(page.note_lines), width, font::note);
  if (page.note_lines == 0) notes.clear();
  figure.lines(text_left, page.notes_y, place::note_line, notes,
               {font::note, Anchor::start, colour::note_ink});
  mass_curve_panel(figure, summary, words, page);
  figure.lines(text_left,
               page.footer_y - static_cast<double>(footer.size() - 1) * place::footer_line,
               place::footer_line, footer, {font::footer, Anchor::start, colour::faint_ink});
  figure.xml.end("svg");
  return drawn;
}

std::string svg_figure(const StormSummary& summary, const FigureSources& sources) {
  return draw_figure(summary, sources).svg;
}

}  // namespace grafico
