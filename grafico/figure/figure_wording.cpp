/*
 * Turns a storm's summary and the names of its sources into the Portuguese texts of a figure:
 * titles, key figures, axes, legends, notes, footer and description. figure_words obtains the
 * storm's identity once and passes it with the summary to the helpers, which return finished
 * phrases or lists of them; joined makes lines of the lists. identity_line builds its line from
 * the same identity_parts, so the two agree on the storm. Values that are not finite are replaced
 * by words or left out, and no state is kept between calls.
 */
#include "grafico/figure_wording.h"

#include <cmath>

#include "grafico/data_scales.h"
#include "grafico/number_text.h"
#include "grafico/quantity_names.h"

namespace grafico {

using namespace std::string_literals;

namespace {

// The start of the largest interval is written with the same second argument, 6, so both ends of
// "de 10 a 20 min" are formatted alike.
std::string minutes(double value) { return label_number(value, 6) + " min"; }

std::string depth_text(double depth) { return label_number(depth) + " mm"; }

// Written as count times 10^0. The count must fit in a long long, the signed type it is cast to.
std::string count_text(std::uint64_t count) {
  return label_decimal(static_cast<long long>(count), 0);
}

// Only exactly 1 takes the singular; zero reads "0 intervalos".
std::string intervals_text(std::uint64_t count) {
  return count_text(count) + (count == 1 ? " intervalo" : " intervalos");
}

// The separator goes only between parts: an empty list gives an empty line, and a single part
// comes back unchanged.
std::string joined(const std::vector<std::string>& parts, const char* separator) {
  std::string line;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) line += separator;
    line += parts[i];
  }
  return line;
}

// "2 NaN e 1 infinito na 2.ª coluna (primeiro na linha 5)" for one column.
std::string non_finite_text(const NonFinite& values, const char* column) {
  // file_note calls this only for a column whose total is above zero; with no count to tell, the
  // text would start at the column's name.
  std::vector<std::string> parts;
  if (values.nan > 0) parts.push_back(count_text(values.nan) + " NaN");
  // Both signs are told as one count: 1 positive and 2 negative give "3 infinitos".
  std::uint64_t infinities = values.positive_infinity + values.negative_infinity;
  if (infinities > 0) {
    parts.push_back(count_text(infinities) + (infinities == 1 ? " infinito" : " infinitos"));
  }
  return joined(parts, " e ") + " " + column + " (primeiro na linha " +
         count_text(values.first_line) + ")";
}

// Empty when neither column has anything to tell, which notes relies on to leave out the file and,
// with both files empty, the heading too.
std::string file_note(const std::string& name, const NonFinite& first, const char* first_column,
                      const NonFinite& second, const char* second_column) {
  std::vector<std::string> parts;
  if (first.total() > 0) parts.push_back(non_finite_text(first, first_column));
  if (second.total() > 0) parts.push_back(non_finite_text(second, second_column));
  if (parts.empty()) return "";
  return name + ": " + joined(parts, "; ");
}

std::vector<KeyFigure> key_figures(const StormSummary& summary, const StormIdentity& identity) {
  KeyFigure design{"Precipitação de projeto", "não determinada", ""};
  if (std::isfinite(identity.design_depth)) design.value = depth_text(identity.design_depth);
  // The order of these tests matters: non-finite inputs are named as the cause first, so a
  // non-finite sum in the next branch is put down to its size. The last two branches have a finite
  // total, and only the final one, with a finite design depth too, calls them equal.
  if (summary.depth_values.total() > 0) {
    design.detail = "soma com valores não finitos";
  } else if (!std::isfinite(summary.total_depth)) {
    design.detail = "soma além do maior número";
  } else if (identity.off_duration || !std::isfinite(identity.design_depth)) {
    design.detail = "soma dos intervalos: " + depth_text(summary.total_depth);
  } else {
    design.detail = "igual à soma dos intervalos";
  }

  // The dash stays when there is no largest step; the detail then tells a table without intervals
  // from one whose intervals gave no finite largest.
  KeyFigure largest{"Maior intervalo", "\u2014",
                    summary.steps == 0 ? "nenhum intervalo" : "nenhum intervalo finito"};
  if (summary.has_largest_step) {
    largest.value = depth_text(summary.largest_step_depth);
    largest.detail = "de " + label_number(summary.largest_step_start, 6) + " a " +
                     minutes(summary.largest_step_end);
    if (std::isfinite(identity.peak_intensity)) {
      largest.detail += part_separator + label_number(identity.peak_intensity) + " mm/h";
    }
  }

  KeyFigure duration{"Duração", "não determinada", ""};
  if (std::isfinite(identity.duration)) duration.value = minutes(identity.duration);
  // Tested before uniformity, so that an empty table never reads "0 intervalos de" some length.
  if (summary.steps == 0) {
    duration.detail = "nenhum intervalo";
  } else if (identity.uniform_intervals) {
    duration.detail = intervals_text(summary.steps) + " de " + minutes(identity.interval);
  } else {
    duration.detail = intervals_text(summary.steps) + " de duração variável";
  }
  return {design, largest, duration};
}

// The duration always has a part, even when undetermined, while a design depth or peak that is not
// finite is left out. Only the first part starts with a capital, as the parts are joined into one
// line.
std::vector<std::string> identity_parts(const StormSummary& summary,
                                        const StormIdentity& identity) {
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

std::vector<std::string> notes(const StormSummary& summary, const FigureSources& sources) {
  std::vector<std::string> out;
  // With 5 intervals per bar, 60 bars and 300 intervals this reads "cada barra soma 5 intervalos
  // (60 barras para 300 intervalos)".
  if (summary.steps_per_bar > 1) {
    out.push_back("Intervalos agrupados: cada barra soma " + count_text(summary.steps_per_bar) +
                  " intervalos (" + count_text(summary.bars.size()) +
                  (summary.bars.size() == 1 ? " barra para " : " barras para ") +
                  intervals_text(summary.steps) + ").");
  }
  // The warning comes without its final period; this note and the figure's description each add
  // their own.
  std::string warning = totals_warning(summary);
  if (!warning.empty()) out.push_back("Atenção: " + warning + ".");
  std::string curve = file_note(sources.curve_name, summary.curve_time_values, "na 1.ª coluna",
                                summary.curve_depth_values, "na 2.ª coluna");
  std::string hyetograph = file_note(sources.hyetograph_name, summary.time_values, "no tempo",
                                     summary.depth_values, "na altura");
  if (!curve.empty() || !hyetograph.empty()) {
    out.push_back("Valores não finitos, desenhados como lacunas:");
    if (!curve.empty()) out.push_back(curve + ".");
    if (!hyetograph.empty()) out.push_back(hyetograph + ".");
  }
  return out;
}

}  // namespace

FigureWords figure_words(const StormSummary& summary, const FigureSources& sources) {
  const StormIdentity identity = storm_identity(summary);
  const bool grouped = summary.steps_per_bar > 1;
  FigureWords words;
  words.title = sources.title.empty() ? default_title : sources.title;
  words.title_block = sources.title_block;
  words.identity_parts = sources.known_parts;
  // The parts already known from the sources come first, then those worked out from the summary.
  // The strings can be moved out because the list is a temporary that lives until the loop ends.
  for (std::string& part : identity_parts(summary, identity)) {
    words.identity_parts.push_back(std::move(part));
  }
  words.key_figures = key_figures(summary, identity);
  // The legend names the bars as their axis does.
  words.bars_legend =
      grouped ? "Altura por barra (à esquerda)" : quantity::interval_depth + " (à esquerda)"s;
  words.cumulative_legend = quantity::cumulative_depth + " (à direita)"s;
  words.time_axis = "Tempo desde o início da chuva (min)";
  words.depth_axis = grouped ? "Altura por barra (mm)" : quantity::interval_depth + " (mm)"s;
  words.cumulative_axis = quantity::cumulative_depth + " (mm)"s;
  // The tallest bar says what it holds: one interval, or the intervals it
  // groups.
  if (const Bar* tallest = tallest_bar(summary)) {
    words.peak_label = depth_text(tallest->depth);
    if (grouped) words.peak_label += " em " + intervals_text(summary.steps_per_bar);
  }
  words.notes = notes(summary, sources);
  words.mass_curve_title = "Curva de massa adimensional (" + sources.curve_name + ")";
  words.fraction_time_axis = "Fração da duração da chuva";
  words.fraction_depth_axis = "Fração da precipitação";
  words.uniform_label = "chuva uniforme";
  const std::string pattern = sources.pattern.empty() ? "Quarto quartil de Huff" : sources.pattern;
  const std::string origin = pattern + std::string(part_separator) + "dados de " +
                             sources.curve_name + " e " + sources.hyetograph_name;
  words.footer = origin;
  if (!sources.writer.empty()) words.footer += part_separator + sources.writer;
  // Reads the title and the identity parts, so both must be complete by now. The writer appears in
  // the footer but not here.
  words.description =
      words.title + ". " + joined(words.identity_parts, part_separator) + ". " + origin + ".";
  std::string warning = totals_warning(summary);
  if (!warning.empty()) words.description += " Atenção: " + warning + ".";
  return words;
}

// Without the sources' known parts, which only figure_words puts in front.
std::string identity_line(const StormSummary& summary) {
  return joined(identity_parts(summary, storm_identity(summary)), part_separator);
}

std::string shortened_title_warning() {
  return "o título não cabe na figura e foi encurtado nela; o título do documento SVG o guarda "
         "inteiro";
}

std::string shortened_text_warning(const std::string& text) {
  return "o texto '" + text + "' não cabe na figura nesta largura e foi encurtado nela";
}

// An empty place gives, for "10" and "60", "Chuva de projeto: T = 10 anos, 60 min". The years and
// minutes are inserted as given, not parsed or reformatted, and the parameter minutes hides the
// function of that name here.
std::string storm_title(std::string_view place, std::string_view years, std::string_view minutes) {
  std::string title(place.empty() ? std::string_view("Chuva de projeto") : place);
  title += ": T = ";
  title += years;
  title += " anos, ";
  title += minutes;
  title += " min";
  return title;
}

}  // namespace grafico
