#include "grafico/page_geometry.h"

#include <algorithm>

namespace grafico {

PageLayout page_layout(double width, const PageLines& lines) {
  PageLayout page;
  page.width = std::clamp(width, narrowest_page, widest_page);
  const bool title_block = lines.title > 0;
  const int title_lines = std::clamp(lines.title, 1, most_title_lines);
  const int subtitle_lines = std::clamp(lines.subtitle, 1, most_subtitle_lines);
  const int key_caption_lines = std::clamp(lines.key_caption, 1, most_key_caption_lines);
  const int key_detail_lines = std::clamp(lines.key_detail, 1, most_key_detail_lines);
  const int legend_lines = std::clamp(lines.legend, 1, most_legend_lines);
  const int footer_lines = std::clamp(lines.footer, 1, most_footer_lines);
  const int note_lines = std::clamp(lines.notes, 0, most_note_lines);

  // From the top down: the title block, the key figures, the legend and
  // the hyetograph, whose height follows its width.
  double key_caption = place::keys_without_title;
  if (title_block) {
    page.title_y = place::first_title;
    page.subtitle_y =
        page.title_y + (title_lines - 1) * place::title_line + place::subtitle_below_title;
    key_caption =
        page.subtitle_y + (subtitle_lines - 1) * place::subtitle_line + place::keys_below_subtitle;
  }
  page.key_caption_y = key_caption;
  // A caption on two lines takes the key figures down by a line.
  const double caption_drop = (key_caption_lines - 1) * place::key_caption_line;
  page.key_value_y = key_caption + caption_drop + place::key_value_below_caption;
  page.key_detail_y = key_caption + caption_drop + place::key_detail_below_caption;
  for (int i = 0; i < 3; ++i) {
    page.key_columns[i] = text_left + page.text_width() * place::key_columns[i];
  }
  page.legend_y = key_caption + caption_drop + place::legend_below_caption +
                  (key_detail_lines - 1) * place::key_detail_line;
  double plot_width = page.width - text_left - right_axis_room;
  page.hyetograph = {
      text_left, page.legend_y + (legend_lines - 1) * place::legend_line + place::plot_below_legend,
      plot_width, plot_width * hyetograph_aspect};
  page.notes_y = page.hyetograph.bottom() + place::notes_below_plot;

  // From the bottom up: the footer at the foot of a page as tall as a
  // default one of this width (less the title block it leaves out), the
  // mass curve down to it; the notes between the plots, as many as leave
  // the mass curve its least height but never fewer than the least kept;
  // where the page cannot hold those, a taller page.
  double height = page.width * page_aspect;
  if (!title_block) {
    height -= place::first_title + place::subtitle_below_title + place::keys_below_subtitle -
              place::keys_without_title;
  }
  auto mass_title = [&](int notes) {
    if (notes == 0) return page.hyetograph.bottom() + place::mass_title_below_plot;
    return page.notes_y + (notes - 1) * place::note_line + place::mass_title_below_note;
  };
  auto mass_bottom = [&](double page_height) {
    return page_height - place::footer_above_bottom - (footer_lines - 1) * place::footer_line -
           place::footer_below_mass_plot;
  };
  auto mass_top = [&](int notes) { return mass_title(notes) + place::mass_plot_below_title; };
  page.note_lines = note_lines;
  while (page.note_lines > least_note_lines &&
         mass_bottom(height) - mass_top(page.note_lines) < least_mass_curve) {
    --page.note_lines;
  }
  height += std::max(0.0, least_mass_curve - (mass_bottom(height) - mass_top(page.note_lines)));
  page.height = height;
  page.mass_title_y = mass_title(page.note_lines);
  page.mass_curve = {text_left, mass_top(page.note_lines), plot_width,
                     mass_bottom(height) - mass_top(page.note_lines)};
  page.footer_y = height - place::footer_above_bottom;
  return page;
}

}  // namespace grafico
