#include "grafico/figure_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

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

// Characters, not bytes, of a UTF-8 text.
std::size_t characters(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++count;
  }
  return count;
}

// The byte where the character after `count` characters starts.
std::size_t character_offset(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u) {
      if (seen == count) return i;
      ++seen;
    }
  }
  return text.size();
}

constexpr double smallest_mass_curve = 30;

// Chromium draws the figure's Portuguese text in DejaVu Sans, the widest of
// the faces named, at about 0.52 of the size a character on average; this
// is that and a tenth more, for clients that measure wider.
constexpr double average_glyph = 0.58;
// DejaVu Sans Bold is wider by about a seventh.
constexpr double bold_glyph = 1.15;

}  // namespace

PageLayout page_layout(int title_lines, int subtitle_lines, int note_lines, int footer_lines) {
  PageLayout page;
  // A second footer line takes its room from the bottom of the mass curve.
  footer_lines = std::clamp(footer_lines, 1, most_footer_lines);
  page.mass_curve.height -= (footer_lines - 1) * page.footer_line;
  title_lines = std::clamp(title_lines, 1, most_title_lines);
  subtitle_lines = std::clamp(subtitle_lines, 1, most_subtitle_lines);
  note_lines = std::clamp(note_lines, 0, most_note_lines);
  double shift = (title_lines - 1) * page.title_line + (subtitle_lines - 1) * page.subtitle_line;
  page.subtitle_y += (title_lines - 1) * page.title_line;
  page.key_caption_y += shift;
  page.key_value_y += shift;
  page.key_detail_y += shift;
  page.legend_y += shift;
  page.hyetograph.top += shift;
  page.notes_y += shift;
  // The mass curve's title below the last note, the plot down to where it
  // always ends, never lower than its least height: the notes that do not
  // fit above it are left out.
  double lowest_last_note = page.mass_curve.bottom() - smallest_mass_curve - 5 - 5.5;
  int room = static_cast<int>(std::floor((lowest_last_note - page.notes_y) / page.note_line)) + 1;
  page.note_lines = std::min(note_lines, room);
  double last_note = page.notes_y + (page.note_lines - 1) * page.note_line;
  page.mass_title_y = std::max(page.mass_title_y + shift, last_note + 5.5);
  double bottom = page.mass_curve.bottom();
  page.mass_curve.top = page.mass_title_y + 5;
  page.mass_curve.height = bottom - page.mass_curve.top;
  return page;
}

double estimated_width(std::string_view text, double size, bool bold) {
  return static_cast<double>(characters(text)) * size * average_glyph * (bold ? bold_glyph : 1);
}

std::vector<std::string> wrap_text(std::string_view text, double width, double size,
                                   bool bold) {
  double glyph = size * average_glyph * (bold ? bold_glyph : 1);
  std::size_t per_line = static_cast<std::size_t>(std::max(1.0, width / glyph));
  std::vector<std::string> lines;
  std::string line;
  std::size_t line_characters = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t space = text.find(' ', at);
    std::string_view word = text.substr(at, space == std::string_view::npos ? text.size() - at
                                                                            : space - at);
    at = space == std::string_view::npos ? text.size() : space + 1;
    std::size_t length = characters(word);
    if (line_characters > 0 && line_characters + 1 + length > per_line) {
      lines.push_back(line);
      line.clear();
      line_characters = 0;
    }
    // A word wider than a line goes in pieces.
    while (length > per_line) {
      std::size_t room = per_line - line_characters - (line_characters > 0 ? 1 : 0);
      if (room == 0) {
        lines.push_back(line);
        line.clear();
        line_characters = 0;
        continue;
      }
      std::size_t cut = character_offset(word, room);
      if (line_characters > 0) line += ' ';
      line += word.substr(0, cut);
      lines.push_back(line);
      line.clear();
      line_characters = 0;
      word = word.substr(cut);
      length -= room;
    }
    if (line_characters > 0) {
      line += ' ';
      ++line_characters;
    }
    line += word;
    line_characters += length;
  }
  if (line_characters > 0 || lines.empty()) lines.push_back(line);
  return lines;
}

FittedText fit_text(std::string_view text, double width, double size, double smallest,
                    bool bold) {
  double fitting = width / std::max(estimated_width(text, 1, bold), 1e-9);
  if (fitting >= size) return {std::string(text), size};
  if (fitting >= smallest) return {std::string(text), std::floor(fitting * 1000) / 1000};
  // Cut at the smallest size, the ellipsis counted.
  std::size_t room =
      static_cast<std::size_t>(width / (smallest * average_glyph * (bold ? bold_glyph : 1)));
  std::string cut(text.substr(0, character_offset(text, room > 1 ? room - 1 : 0)));
  return {cut + "\u2026", smallest};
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
  scales.depth = axis_from_zero(summary.bar_depth);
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

}  // namespace grafico
