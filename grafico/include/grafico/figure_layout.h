// Where things stand on the page, in millimetres from the top left corner,
// and how data values map onto it: every number of the figure's layout is
// here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
/// Text keeps this far from the right and bottom edges of the page.
inline constexpr double page_margin = 4;
/// The left edge of the text and of the plots.
inline constexpr double text_left = 24;
inline constexpr double text_width = page_width - page_margin - text_left;
/// The hyetograph, with a title and a subtitle of one line each: bars
/// against the left axis, the cumulative line against the right one.
inline constexpr Rect hyetograph_plot{text_left, 50, 128, 80};
/// The dimensionless mass curve below it, with no more than three lines of
/// notes between them.
inline constexpr Rect mass_curve_plot{text_left, 168, 128, 52};

/// Font sizes, in millimetres.
namespace font {
inline constexpr double title = 6.0;
inline constexpr double subtitle = 3.2;
inline constexpr double smallest_subtitle = 2.6;
inline constexpr double key_caption = 3.0;
inline constexpr double key_value = 5.6;
inline constexpr double key_detail = 2.8;
inline constexpr double tick = 3.0;
inline constexpr double axis_title = 3.4;
inline constexpr double legend = 3.0;
inline constexpr double bar_label = 2.8;
inline constexpr double note = 2.9;
inline constexpr double panel_title = 3.8;
inline constexpr double uniform_label = 2.8;
inline constexpr double footer = 2.4;
}  // namespace font

/// The least sizes texts are fitted down to before they are cut.
namespace font {
inline constexpr double smallest_key_caption = 2.2;
inline constexpr double smallest_key_value = 3.2;
inline constexpr double smallest_key_detail = 2.0;
inline constexpr double smallest_panel_title = 2.6;
inline constexpr double small_title = 4.48;  // a title too long for two lines at full size
}  // namespace font

/// Offsets of texts and marks from what they belong to, in millimetres.
namespace place {
inline constexpr double bottom_labels = 4.0;     // tick labels' baseline below the tick
inline constexpr double label_clearance = 1;     // between a round tick's label and the end's
inline constexpr double bottom_title = 11;       // axis title's baseline below the plot
inline constexpr double side_label_drop = 1.05;  // side labels' baseline below their tick
inline constexpr double side_title_gap = 2.6;    // between the widest side label and the title
inline constexpr double turned_glyph_height = 0.75;  // of a turned title, over its size
inline constexpr double key_column_gap = 2;
inline constexpr double legend_swatch = 4;       // width of a swatch or line sample
inline constexpr double legend_swatch_height = 3;
inline constexpr double legend_swatch_rise = 2.6;  // swatch top above the baseline
inline constexpr double legend_line_rise = 1.1;
inline constexpr double legend_text = 5.5;       // text start after the sample's
inline constexpr double legend_gap = 6;          // between the two entries
inline constexpr double bar_label_rise = 1.5;    // tallest bar's label above it
inline constexpr double bar_label_inset = 1;     // from the plot's sides
// The uniform-rain label, in fractions of the mass curve's axes: above the
// line, where a fourth-quartile curve leaves room.
inline constexpr double uniform_label_time = 0.12;
inline constexpr double uniform_label_depth = 0.38;
}  // namespace place

/// Strokes and marks, in millimetres.
inline constexpr double tick_length = 1.2;
inline constexpr double tick_gap = 0.8;  // between a tick and its label
inline constexpr double axis_stroke = 0.3;
inline constexpr double grid_stroke = 0.2;
inline constexpr double curve_stroke = 0.6;
inline constexpr double marker_radius = 0.7;
inline constexpr double bar_separator = 0.25;
inline constexpr double uniform_stroke = 0.3;
inline constexpr const char* uniform_dashes = "1.5 1";

/// The page as laid out for a number of lines of each text block.
struct PageLayout {
  double title_y = 12;  // baseline of the first title line
  double title_line = 7;
  double subtitle_y = 18;
  double subtitle_line = 4.2;
  double key_caption_y = 27;
  double key_value_y = 33.5;
  double key_detail_y = 38.5;
  double key_columns[3] = {text_left, 76, 128};
  double key_column_width = 50;
  double legend_y = 44.5;
  Rect hyetograph = hyetograph_plot;
  double notes_y = 147.5;
  double note_line = 3.8;
  int note_lines = 0;  // the notes that fit
  double mass_title_y = 163;
  Rect mass_curve = mass_curve_plot;
  double footer_y = 237;  // baseline of the last footer line
  double footer_line = 3.2;
};

/// Lines beyond these are not laid out (the figure cuts its texts to them).
inline constexpr int most_title_lines = 2;
inline constexpr int most_subtitle_lines = 2;
inline constexpr int most_note_lines = 8;
inline constexpr int most_footer_lines = 2;

PageLayout page_layout(int title_lines, int subtitle_lines, int note_lines, int footer_lines = 1);

/// The width a text will take at a font size, by the average glyph width of
/// the sans faces the figure names, with some room to spare: clients
/// measure text differently, and text laid out by this measure keeps clear
/// of its neighbours in each of them.
double estimated_width(std::string_view text, double size, bool bold = false);

/// The text broken at spaces into lines no wider than `width`; a word wider
/// than a line is broken where it must be.
std::vector<std::string> wrap_text(std::string_view text, double width, double size,
                                   bool bold = false);

/// The size from `size` down to `smallest` at which the text fits `width`
/// (to the micrometre the document writes, rounded down), and the text
/// itself, cut with an ellipsis if it fits at none.
struct FittedText {
  std::string text;
  double size = 0;
};
FittedText fit_text(std::string_view text, double width, double size, double smallest,
                    bool bold = false);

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
/// from zero on round ticks, the cumulative depth's ticks on the same grid
/// lines as the bars' depth.
HyetographScales hyetograph_scales(const StormSummary& summary,
                                   const Rect& plot = hyetograph_plot);
MassCurveScales mass_curve_scales(const StormSummary& summary, const Rect& plot = mass_curve_plot);

/// The rectangle of a bar on the page: from the zero line to its depth.
Rect bar_rect(const Bar& bar, const HyetographScales& scales);

}  // namespace grafico
