#include "grafico/svg_figure.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

#include "grafico/figure_layout.h"
#include "grafico/number_text.h"
#include "grafico/xml_text.h"

#ifndef PLUVO_VERSION
#define PLUVO_VERSION "0"
#endif

namespace grafico {

namespace {

// Okabe-Ito colours, told apart with every common colour-vision deficiency.
constexpr const char* bar_fill = "#56B4E9";        // sky blue
constexpr const char* bar_text = "#0072B2";        // blue, for the bars' axis
constexpr const char* cumulative_colour = "#D55E00";  // vermillion
constexpr const char* ink = "#1a1a1a";
constexpr const char* soft_ink = "#555555";
constexpr const char* grid = "#dddddd";

constexpr double tick_length = 1.2;
constexpr double tick_font = 3.0;
constexpr double label_font = 3.4;
constexpr double axis_stroke = 0.3;
// Bars narrow enough to lose their white separators are drawn without.
constexpr std::size_t outlined_bars = 150;
// Lines with few enough points get a marker on each.
constexpr std::size_t marked_points = 60;

// A page coordinate, in millimetres to the micrometre.
std::string mm(double value) {
  if (std::fabs(value) < 5e-4) return "0";
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3).ptr;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  return std::string(buffer, end);
}

class Svg {
 public:
  void line(double x1, double y1, double x2, double y2, const char* stroke, double width,
            const std::string& extra = "") {
    out += "<line x1=\"" + mm(x1) + "\" y1=\"" + mm(y1) + "\" x2=\"" + mm(x2) + "\" y2=\"" +
           mm(y2) + "\" stroke=\"" + stroke + "\" stroke-width=\"" + mm(width) + "\"" + extra +
           "/>\n";
  }
  // `anchor` is start, middle or end; `attributes` go into the element as
  // they are.
  void text(double x, double y, const std::string& content, double size, const char* anchor,
            const char* fill = ink, const std::string& attributes = "") {
    out += "<text x=\"" + mm(x) + "\" y=\"" + mm(y) + "\" font-size=\"" + mm(size) + "\"";
    if (std::string(anchor) != "start") out += std::string(" text-anchor=\"") + anchor + "\"";
    if (std::string(fill) != ink) out += std::string(" fill=\"") + fill + "\"";
    out += attributes + ">" + xml_text(content) + "</text>\n";
  }
  void vertical_text(double x, double y, const std::string& content, double size,
                     const char* fill) {
    out += "<text transform=\"translate(" + mm(x) + " " + mm(y) +
           ") rotate(-90)\" text-anchor=\"middle\" font-size=\"" + mm(size) + "\" fill=\"" + fill +
           "\">" + xml_text(content) + "</text>\n";
  }
  std::string out;
};

// Path data of a polyline through the points, broken where a point is not
// finite; with `positions`, also the points' places on the page.
template <typename MapX, typename MapY>
std::string polyline(const std::vector<Point>& points, MapX map_x, MapY map_y,
                     std::vector<Point>* positions) {
  std::string d;
  bool pen_down = false;
  for (const Point& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      pen_down = false;
      continue;
    }
    double x = map_x(p.x);
    double y = map_y(p.y);
    d += pen_down ? 'L' : 'M';
    d += mm(x);
    d += ' ';
    d += mm(y);
    pen_down = true;
    if (positions != nullptr) positions->push_back({x, y});
  }
  return d;
}

void markers(Svg& svg, const std::vector<Point>& points, const char* fill) {
  for (const Point& p : points) {
    svg.out += "<circle cx=\"" + mm(p.x) + "\" cy=\"" + mm(p.y) + "\" r=\"0.7\" fill=\"" + fill +
               "\"/>\n";
  }
}

// A curve of the figure's second colour, its points marked while they are few.
void marked_curve(Svg& svg, const char* id, const std::vector<Point>& series, const LinearScale& x,
                  const LinearScale& y) {
  std::vector<Point> points;
  bool few = series.size() <= marked_points;
  std::string line = polyline(series, x, y, few ? &points : nullptr);
  svg.out += "<path id=\"" + std::string(id) + "\" fill=\"none\" stroke=\"" +
             std::string(cumulative_colour) +
             "\" stroke-width=\"0.6\" stroke-linejoin=\"round\" d=\"" + line + "\"/>\n";
  markers(svg, points, cumulative_colour);
}

void horizontal_grid(Svg& svg, const Axis& axis, const LinearScale& y, const Rect& plot) {
  svg.out += "<g shape-rendering=\"crispEdges\">\n";
  for (int i = 0; i < axis.count; ++i) {
    double value = axis.tick(i);
    if (value == axis.low()) continue;
    svg.line(plot.left, y(value), plot.right(), y(value), grid, 0.2);
  }
  svg.out += "</g>\n";
}

void vertical_grid(Svg& svg, const Axis& axis, const LinearScale& x, const Rect& plot) {
  svg.out += "<g shape-rendering=\"crispEdges\">\n";
  for (int i = 0; i < axis.count; ++i) {
    double value = axis.tick(i);
    if (value == axis.low()) continue;
    svg.line(x(value), plot.top, x(value), plot.bottom(), grid, 0.2);
  }
  svg.out += "</g>\n";
}

void bottom_axis(Svg& svg, const Axis& axis, const LinearScale& x, const Rect& plot,
                 const std::string& title) {
  svg.line(plot.left, plot.bottom(), plot.right(), plot.bottom(), ink, axis_stroke,
           " stroke-linecap=\"square\"");
  for (int i = 0; i < axis.count; ++i) {
    double at = x(axis.tick(i));
    svg.line(at, plot.bottom(), at, plot.bottom() + tick_length, ink, axis_stroke);
    svg.text(at, plot.bottom() + tick_length + 3.4, axis.label(i), tick_font, "middle");
  }
  svg.text((plot.left + plot.right()) / 2, plot.bottom() + 11, title, label_font, "middle");
}

// Characters, not bytes, of a UTF-8 text.
std::size_t characters(const std::string& text) {
  std::size_t count = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++count;
  }
  return count;
}

// `side` is -1 for the left axis, +1 for the right one.
void side_axis(Svg& svg, const Axis& axis, const LinearScale& y, const Rect& plot, int side,
               const std::string& title, const char* title_colour) {
  double at_x = side < 0 ? plot.left : plot.right();
  svg.line(at_x, plot.top, at_x, plot.bottom(), ink, axis_stroke, " stroke-linecap=\"square\"");
  double widest = 0;
  for (int i = 0; i < axis.count; ++i) {
    double at_y = y(axis.tick(i));
    svg.line(at_x, at_y, at_x + side * tick_length, at_y, ink, axis_stroke);
    std::string label = axis.label(i);
    svg.text(at_x + side * (tick_length + 0.8), at_y + 1.05, label, tick_font,
             side < 0 ? "end" : "start");
    // Average glyph width of the sans faces at this size, for the title's
    // distance from the axis.
    double width = static_cast<double>(characters(label)) * tick_font * 0.56;
    if (width > widest) widest = width;
  }
  // Turned a quarter to the left, the glyphs stand on the axis side of their
  // baseline: on the right the baseline moves out by their height.
  double title_x = at_x + side * (tick_length + 0.8 + widest + 3.2);
  if (side > 0) title_x += label_font * 0.75;
  svg.vertical_text(title_x, (plot.top + plot.bottom()) / 2, title, label_font, title_colour);
}

bool uniform_steps(const StormSummary& summary) {
  const Range& d = summary.step_duration;
  return !d.empty && d.high - d.low <= 1e-9 * std::fabs(d.high) &&
         summary.time_values.total() == 0;
}

std::string depth_text(double depth) { return label_number(depth) + " mm"; }

std::string count_text(std::uint64_t count) {
  return label_decimal(static_cast<long long>(count), 0);
}

// "2 NaN e 1 infinito na 2.ª coluna (a partir da linha 5)" for one column.
std::string non_finite_text(const NonFinite& values, const char* column) {
  std::vector<std::string> parts;
  if (values.nan > 0) parts.push_back(count_text(values.nan) + " NaN");
  std::uint64_t infinities = values.positive_infinity + values.negative_infinity;
  if (infinities > 0) {
    parts.push_back(count_text(infinities) + (infinities == 1 ? " infinito" : " infinitos"));
  }
  std::string text = parts[0];
  if (parts.size() > 1) text += " e " + parts[1];
  return text + " " + column + " (primeiro na linha " + count_text(values.first_line) + ")";
}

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

void key_figure(Svg& svg, double x, const std::string& caption, const std::string& value,
                const std::string& detail) {
  svg.text(x, 27, caption, 3.0, "start", soft_ink);
  svg.text(x, 33.5, value, 5.6, "start", ink, " font-weight=\"bold\"");
  if (!detail.empty()) svg.text(x, 38.5, detail, 3.0, "start", soft_ink);
}

void key_figures(Svg& svg, const StormSummary& summary) {
  std::string total = std::isfinite(summary.total_depth) ? depth_text(summary.total_depth)
                                                         : "não definida";
  std::string total_detail = std::isfinite(summary.total_depth)
                                 ? "soma de todos os passos"
                                 : "a soma inclui valores não finitos";
  key_figure(svg, hyetograph_plot.left, "Precipitação total", total, total_detail);

  std::string largest = "—";
  std::string largest_detail = summary.steps == 0 ? "nenhum passo" : "nenhum passo finito";
  if (summary.has_largest_step) {
    largest = depth_text(summary.largest_step_depth);
    largest_detail = "entre " + label_number(summary.largest_step_start, 6) + " e " +
                     label_number(summary.largest_step_end, 6) + " min";
  }
  key_figure(svg, 74, "Maior passo", largest, largest_detail);

  std::string steps_detail;
  if (summary.steps == 0) {
    steps_detail = "a tormenta não teve passo";
  } else if (uniform_steps(summary)) {
    steps_detail = "de " + label_number(summary.step_duration.high, 6) + " min cada";
  } else {
    steps_detail = "de duração variável";
  }
  key_figure(svg, 124, "Passos de tempo", count_text(summary.steps), steps_detail);
}

// One row above the plot, clear of the data wherever the storm peaks.
void legend(Svg& svg, const Rect& plot) {
  double y = plot.top - 5.5;
  double x = plot.left;
  svg.out += "<rect x=\"" + mm(x) + "\" y=\"" + mm(y - 2.6) + "\" width=\"4\" height=\"3\" fill=\"" +
             bar_fill + "\" shape-rendering=\"crispEdges\"/>\n";
  svg.text(x + 5.5, y, "Altura do passo (eixo à esquerda)", tick_font, "start");
  x += 62;
  svg.line(x, y - 1.1, x + 4, y - 1.1, cumulative_colour, 0.6);
  svg.text(x + 5.5, y, "Precipitação acumulada (eixo à direita)", tick_font, "start");
}

void hyetograph_panel(Svg& svg, const StormSummary& summary) {
  const Rect& plot = hyetograph_plot;
  HyetographScales scales = hyetograph_scales(summary);
  horizontal_grid(svg, scales.depth, scales.depth_y, plot);

  // The bars: one path, edges on whole device pixels so print stays sharp.
  std::string d;
  const Bar* tallest = nullptr;
  for (const Bar& bar : summary.bars) {
    if (!bar.drawable()) continue;
    Rect r = bar_rect(bar, scales);
    d += 'M';
    d += mm(r.left);
    d += ' ';
    d += mm(r.top);
    d += 'h';
    d += mm(r.width);
    d += 'v';
    d += mm(r.height);
    d += 'h';
    d += mm(-r.width);
    d += 'z';
    if (tallest == nullptr || bar.depth > tallest->depth) tallest = &bar;
  }
  svg.out += "<path id=\"barras\" fill=\"" + std::string(bar_fill) + "\"";
  if (summary.bars.size() <= outlined_bars) {
    svg.out += " stroke=\"#ffffff\" stroke-width=\"0.25\"";
  }
  svg.out += " shape-rendering=\"crispEdges\" d=\"" + d + "\"/>\n";

  marked_curve(svg, "acumulada", summary.cumulative, scales.x, scales.cumulative_y);

  if (tallest != nullptr && tallest->depth > 0) {
    Rect r = bar_rect(*tallest, scales);
    svg.text(r.left + r.width / 2, r.top - 1.5, depth_text(tallest->depth), 2.8, "middle", bar_text);
  }

  bottom_axis(svg, scales.time, scales.x, plot, "Tempo desde o início da chuva (min)");
  side_axis(svg, scales.depth, scales.depth_y, plot, -1,
            summary.steps_per_bar > 1 ? "Altura por barra (mm)" : "Altura do passo (mm)", bar_text);
  side_axis(svg, scales.cumulative, scales.cumulative_y, plot, +1,
            "Precipitação acumulada (mm)", cumulative_colour);
  legend(svg, plot);
}

void mass_curve_panel(Svg& svg, const StormSummary& summary, const std::string& curve_name) {
  const Rect& plot = mass_curve_plot;
  MassCurveScales scales = mass_curve_scales(summary);
  svg.text(plot.left, plot.top - 5, "Curva de massa adimensional (" + curve_name + ")", 3.8,
           "start", ink, " font-weight=\"bold\"");
  horizontal_grid(svg, scales.depth_fraction, scales.y, plot);
  vertical_grid(svg, scales.time_fraction, scales.x, plot);

  // Rain at a constant rate, for comparison.
  svg.line(scales.x(0), scales.y(0), scales.x(1), scales.y(1), "#999999", 0.3,
           " stroke-dasharray=\"1.5 1\"");
  double angle = std::atan2(scales.y(0) - scales.y(1), scales.x(1) - scales.x(0)) * 180 /
                 std::numbers::pi;
  double label_x = scales.x(0.5) + 1.5;
  double label_y = scales.y(0.5) + 2.8;
  svg.out += "<text transform=\"translate(" + mm(label_x) + " " + mm(label_y) + ") rotate(" +
             mm(-angle) + ")\" font-size=\"2.8\" fill=\"#777777\">chuva uniforme</text>\n";

  marked_curve(svg, "curva", summary.mass_curve, scales.x, scales.y);

  bottom_axis(svg, scales.time_fraction, scales.x, plot, "Fração da duração da chuva");
  side_axis(svg, scales.depth_fraction, scales.y, plot, -1, "Fração da precipitação", ink);
}

// Grouping and missing values, between the two panels.
void notes(Svg& svg, const StormSummary& summary, const FigureSources& sources) {
  std::vector<std::string> lines;
  if (summary.steps_per_bar > 1) {
    lines.push_back("Passos agrupados: cada barra soma " + count_text(summary.steps_per_bar) +
                    " passos consecutivos (" + count_text(summary.bars.size()) + " barras para " +
                    count_text(summary.steps) + " passos).");
  }
  std::string curve = file_note(sources.curve_name, summary.curve_time_values, "na 1.ª coluna",
                                summary.curve_depth_values, "na 2.ª coluna");
  std::string hyetograph = file_note(sources.hyetograph_name, summary.time_values, "no tempo",
                                     summary.depth_values, "na altura");
  if (!curve.empty() || !hyetograph.empty()) {
    lines.push_back("Valores não finitos, desenhados como lacunas:");
    if (!curve.empty()) lines.push_back(curve);
    if (!hyetograph.empty()) lines.push_back(hyetograph);
  }
  double y = hyetograph_plot.bottom() + 17.5;
  for (const std::string& text : lines) {
    svg.text(hyetograph_plot.left, y, text, 2.9, "start", "#7a3b00");
    y += 3.8;
  }
}

}  // namespace

std::string svg_figure(const StormSummary& summary, const FigureSources& sources) {
  Svg svg;
  svg.out.reserve(64 * 1024 + summary.bars.size() * 64);
  svg.out +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + mm(page_width) + "mm\" height=\"" +
      mm(page_height) + "mm\" viewBox=\"0 0 " + mm(page_width) + " " + mm(page_height) +
      "\" font-family=\"'DejaVu Sans', 'Liberation Sans', Arial, Helvetica, sans-serif\" "
      "fill=\"" + ink + "\">\n";
  svg.out += "<title>Hietograma de projeto</title>\n";
  svg.out += "<desc>" + xml_text("Hietograma de " + sources.hyetograph_name +
                                 " e curva de massa de " + sources.curve_name) +
             "</desc>\n";
  svg.out += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  svg.text(hyetograph_plot.left, 12, "Hietograma de projeto", 6.0, "start", ink,
           " font-weight=\"bold\"");
  svg.text(hyetograph_plot.left, 18, "Quarto quartil de Huff · dados de " + sources.curve_name +
                                         " e " + sources.hyetograph_name,
           3.2, "start", soft_ink);
  key_figures(svg, summary);
  hyetograph_panel(svg, summary);
  notes(svg, summary, sources);
  mass_curve_panel(svg, summary, sources.curve_name);
  svg.text(page_width - 4, page_height - 3, "pluvo-grafico " PLUVO_VERSION, 2.4, "end", "#999999");
  svg.out += "</svg>\n";
  return svg.out;
}

}  // namespace grafico
