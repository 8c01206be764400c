// What the figure says, in Portuguese: its title, the storm's identity, the
// key figures, the axes, the legend, the notes and the footer. The renderer
// draws these words and chooses none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "grafico/page_geometry.h"
#include "grafico/storm_summary.h"

namespace grafico {

struct FigureSources {
  std::string curve_name;  // as the user gave it, shown in the figure
  std::string hyetograph_name;
  std::string title;                  // empty: the default title
  bool title_block = true;            // false: no title and no subtitle on the page
  double width = default_page_width;  // of the page, in millimetres
  /// What the caller knows of the storm beyond its tables (a study: the
  /// place or the coefficients, the return period, the pattern), put before
  /// the tables' own words in the subtitle; empty for bare tables.
  std::vector<std::string> known_parts = {};
  /// The pattern the tables were made by, for the footer; empty: the
  /// console's, the fourth Huff quartile.
  std::string pattern = {};
  /// The program that draws the figure, and its version, for the footer:
  /// "pluvo-grafico 1.0.0"; empty: the footer names none.
  std::string writer = {};
};

/// The title when the user gives none.
inline constexpr const char* default_title = "Hietograma de projeto";

/// The title of one storm: its place, return period and duration, as texts
/// of Portuguese numbers ("Tubarão: T = 25 anos, 120 min"); with no place
/// (coefficients typed), "Chuva de projeto" in its stead.
std::string storm_title(std::string_view place, std::string_view years, std::string_view minutes);

/// Between the parts of a line that lists several.
inline constexpr const char* part_separator = " \u00B7 ";

/// One of the three numbers a reader looks for first.
struct KeyFigure {
  std::string caption;
  std::string value;
  std::string detail;
};

struct FigureWords {
  std::string title;  // of the document, and on the page when it has a title block
  bool title_block = true;
  std::vector<std::string> identity_parts;  // the subtitle, a part never broken
  std::vector<KeyFigure> key_figures;
  std::string bars_legend;
  std::string cumulative_legend;
  std::string time_axis;
  std::string depth_axis;
  std::string cumulative_axis;
  std::string peak_label;  // by the tallest bar; empty when there is none
  /// Grouping, a table that does not end at its duration, missing values:
  /// one sentence each, broken into lines by the renderer.
  std::vector<std::string> notes;
  std::string mass_curve_title;
  std::string fraction_time_axis;
  std::string fraction_depth_axis;
  std::string uniform_label;
  std::string footer;
  std::string description;  // the document's <desc>
};

FigureWords figure_words(const StormSummary& summary, const FigureSources& sources);

/// The storm's identity in one line, as the figure's subtitle and its
/// description give it: duration, design depth, intervals, peak intensity.
std::string identity_line(const StormSummary& summary);

/// For standard error, when the title had to be shortened to fit the page.
std::string shortened_title_warning();

/// The warning that another text of the figure was shortened on its page.
std::string shortened_text_warning(const std::string& text);

}  // namespace grafico
