// Where things stand on the page, in millimetres from the top left corner:
// the page for a width, its text blocks, the two plots, the fonts and the
// strokes. Every number of the figure's page is here.
#pragma once

#include <cstddef>

namespace grafico {

struct Rect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
};

/// An A4 report's text width, unless the figure is asked for another; the
/// widths it may be asked for.
inline constexpr double default_page_width = 180;
inline constexpr double narrowest_page = 120;
inline constexpr double widest_page = 400;
/// A page with a title block is this much taller than wide (240 by 180).
inline constexpr double page_aspect = 4.0 / 3;
/// Text keeps this far from the right and bottom edges of the page.
inline constexpr double page_margin = 4;
/// The left edge of the text and of the plots; the room right of the plots
/// for the second axis's labels and title.
inline constexpr double text_left = 24;
inline constexpr double right_axis_room = 28;
/// The hyetograph's height over its width.
inline constexpr double hyetograph_aspect = 80.0 / 128;
/// The mass curve is never lower than this: notes that would make it so are
/// left out, down to the least number of lines kept, and past that the page
/// grows.
inline constexpr double least_mass_curve = 30;
inline constexpr int least_note_lines = 5;

/// Font sizes, in millimetres.
namespace font {
inline constexpr double title = 6.0;
inline constexpr double small_title = 4.48;    // a title too long for two lines at full size
inline constexpr double smallest_title = 3.6;  // and at that size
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
inline constexpr double footer = 2.5;
// The least sizes texts are fitted down to before they are cut.
inline constexpr double smallest_key_caption = 2.5;
inline constexpr double smallest_key_value = 3.2;
inline constexpr double smallest_key_detail = 2.5;
inline constexpr double smallest_panel_title = 2.6;
}  // namespace font

/// The height of a glyph over the font size, above the baseline and below.
inline constexpr double glyph_rise = 0.76;
inline constexpr double glyph_drop = 0.24;

/// Offsets of texts and marks from what they belong to, in millimetres.
namespace place {
inline constexpr double first_title = 12;  // baseline of the first title line
inline constexpr double title_line = 7;
inline constexpr double subtitle_below_title = 6;
inline constexpr double subtitle_line = 4.2;
inline constexpr double keys_below_subtitle = 9;
inline constexpr double keys_without_title = 8;  // the captions' baseline on a page without title
inline constexpr double key_value_below_caption = 6.5;
inline constexpr double key_detail_below_caption = 11.5;
inline constexpr double key_detail_line = 3.4;
inline constexpr double key_caption_line = 3.4;  // a caption that takes two lines
inline constexpr double legend_below_caption = 17.5;
inline constexpr double legend_line = 4.5;
inline constexpr double plot_below_legend = 5.5;
inline constexpr double notes_below_plot = 17.5;
inline constexpr double note_line = 3.8;
inline constexpr double mass_title_below_plot = 20;  // where there is no note
inline constexpr double mass_title_below_note = 7.5;
inline constexpr double mass_plot_below_title = 5;
inline constexpr double footer_below_mass_plot = 17;
inline constexpr double footer_line = 3.4;
inline constexpr double footer_above_bottom = 3;
// Where the key figures' columns start, as fractions of the text width.
inline constexpr double key_columns[3] = {0, 52.0 / 152, 104.0 / 152};
inline constexpr double key_column_gap = 2;
inline constexpr double bottom_labels = 4.0;         // tick labels' baseline below the tick
inline constexpr double label_clearance = 1;         // between a round tick's label and the end's
inline constexpr double bottom_title = 11;           // axis title's baseline below the plot
inline constexpr double side_label_drop = 1.05;      // side labels' baseline below their tick
inline constexpr double side_title_gap = 2.6;        // between the widest side label and the title
inline constexpr double turned_glyph_height = 0.75;  // of a turned title, over its size
inline constexpr double legend_swatch = 4;           // width of a swatch or line sample
inline constexpr double legend_swatch_height = 3;
inline constexpr double legend_swatch_rise = 2.6;  // swatch top above the baseline
inline constexpr double legend_line_rise = 1.1;
inline constexpr double legend_text = 5.5;           // text start after the sample's
inline constexpr double legend_gap = 6;              // between the two entries on one line
inline constexpr double bar_label_rise = 1.5;        // tallest bar's label above it
inline constexpr double bar_label_beside = 1;        // or beside it
inline constexpr double bar_label_inset = 1;         // from the plot's sides
inline constexpr double label_grid_clearance = 0.4;  // between the label and a grid line
// The uniform-rain label stands this far above or below its line, at the
// corner nearest to it, and this far from the mass curve's line: past its
// markers, with a millimetre between.
inline constexpr double uniform_label_gap = 1.2;
inline constexpr double uniform_label_clearance = 1.8;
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
inline constexpr double uniform_dash = 1.5;
inline constexpr double uniform_gap = 1;
/// Bars narrow enough to lose their white separators are drawn without.
inline constexpr std::size_t outlined_bars = 150;
/// Lines with few enough points get a marker on each.
inline constexpr std::size_t marked_points = 60;

/// Lines beyond these are not laid out (the figure cuts its texts to them).
inline constexpr int most_title_lines = 2;
inline constexpr int most_subtitle_lines = 2;
inline constexpr int most_key_caption_lines = 2;
inline constexpr int most_key_detail_lines = 3;
inline constexpr int most_legend_lines = 2;
inline constexpr int most_note_lines = 8;
inline constexpr int most_footer_lines = 2;

/// The lines of each text block. No title line: the page has no title block
/// (no title, no subtitle), for a report that captions the figure itself.
struct PageLines {
  int title = 1;
  int subtitle = 1;
  int key_caption = 1;
  int key_detail = 1;
  int legend = 1;
  int notes = 0;
  int footer = 1;
};

/// The page as laid out for a width and the lines of its text blocks.
struct PageLayout {
  double width = default_page_width;
  double height = default_page_width * page_aspect;
  double title_y = 0;  // baselines
  double subtitle_y = 0;
  double key_caption_y = 0;
  double key_value_y = 0;
  double key_detail_y = 0;
  double key_columns[3] = {};
  double legend_y = 0;
  Rect hyetograph;
  double notes_y = 0;
  int note_lines = 0;  // the notes that fit
  double mass_title_y = 0;
  Rect mass_curve;
  double footer_y = 0;  // baseline of the last footer line

  double text_right() const { return width - page_margin; }
  double text_width() const { return text_right() - text_left; }
};

PageLayout page_layout(double width, const PageLines& lines);

}  // namespace grafico
