/*
 * Chooses the Portuguese text of the reports and rounds their numbers, leaving the markup to the
 * renderers. The storm report and each storm of a study share the same helpers for headlines,
 * depth sum and interval table, so their wording stays alike; a fit's three tables come from one
 * function run over three fields. The words for the intervals' rows are not stored with the
 * table's: a renderer asks interval_cells for them row by row.
 */
#include "grafico/report_wording.h"

#include <cstdint>

#include "grafico/quantity_names.h"
#include "grafico/report_number.h"

namespace grafico {

namespace {

// The count goes through a double, which holds whole numbers exactly up to 2^53.
std::string count_text(std::uint64_t count) {
  return fixed_decimals(static_cast<double>(count), 0);
}

std::string minutes(double value) { return minutes_text(value) + " min"; }

std::string files_text(const std::string& curve_name, const std::string& hyetograph_name) {
  return curve_name + " e " + hyetograph_name;
}

// The value is rounded to two decimals either way; `exact` decides only whether the digits are
// marked as derived from the tables.
Headline headline(const char* label, double value, const char* unit, bool exact) {
  return {label, fixed_decimals(value, 2) + " " + unit,
          (exact ? "" : "das tabelas: ") + program_digits(value)};
}

std::vector<Headline> design_headlines(double intensity, bool intensity_exact, double depth,
                                       bool depth_exact) {
  return {headline("Intensidade de projeto", intensity, "mm/h", intensity_exact),
          headline("Precipitação de projeto", depth, "mm", depth_exact)};
}

std::string sum_text(const ReportTable& table) {
  return fixed_decimals(table.total_depth(), 2) + " mm";
}

// The identity's rows: the caller's facts first, then the report's own. A
// label is shown once: the report's own row wins over a fact of the same
// label, and of two facts the first.
std::vector<Fact> identity_rows(const std::vector<Fact>& facts, const std::vector<Fact>& own) {
  std::vector<Fact> rows;
  auto shown = [](const std::vector<Fact>& list, const std::string& label) {
    for (const Fact& fact : list) {
      if (fact.first == label) return true;
    }
    return false;
  };
  for (const Fact& fact : facts) {
    // The search covers the rows already taken as well as the report's own. Facts A=1, B=2, A=3
    // with an own row B=9 give A=1, B=9.
    if (!shown(own, fact.first) && !shown(rows, fact.first)) rows.push_back(fact);
  }
  rows.insert(rows.end(), own.begin(), own.end());
  return rows;
}

std::vector<Fact> storm_facts(const ReportContent& content, const ReportTable& table) {
  std::vector<Fact> own = {{"Duração", minutes(content.design.duration)}};
  // A table with no record, or with the starting one alone, has no interval, and front() on an
  // empty head would be undefined. The length shown is the first interval's; the others are not
  // compared with it.
  if (table.intervals() > 0) {
    ReportInterval first = table.head().front();
    own.emplace_back("Intervalos",
                     count_text(table.intervals()) + " de " + minutes(first.end - first.start));
  }
  own.emplace_back("Soma dos intervalos", sum_text(table));
  own.emplace_back("Arquivos", files_text(content.curve_name, content.hyetograph_name));
  return identity_rows(content.facts, own);
}

// The caption names `storm` when there is one (a study's page of it says
// which); the rows left out are named by their lines in `hyetograph_name`.
IntervalTableWords interval_table_words(const ReportTable& table, const std::string& curve_name,
                                        const std::string& hyetograph_name,
                                        const std::string& storm) {
  IntervalTableWords words;
  words.note =
      "Valores arredondados a duas casas decimais; os exatos, com 17 algarismos, estão "
      "em " +
      files_text(curve_name, hyetograph_name) + ".";
  std::uint64_t left_out = table.left_out();
  words.caption = "Hietograma de projeto" + (storm.empty() ? "" : ", " + storm) + ": " +
                  count_text(table.intervals()) +
                  (table.intervals() == 1 ? " intervalo" : " intervalos");
  // Intervals are left out only once the ring is in use, and then head and tail each hold at least
  // one, so back() and front() below are valid.
  if (left_out > 0) {
    words.caption += " (aqui os " + count_text(table.head().size()) + " primeiros e os " +
                     count_text(table.tail().size()) + " últimos)";
    const ReportInterval before = table.head().back();
    const ReportInterval after = table.tail().front();
    words.left_out = "\u2026 " + count_text(left_out) + " intervalos omitidos aqui, de " +
                     minutes_text(before.end) + " a " + minutes(after.start) + ": linhas " +
                     count_text(before.line + 1) + " a " + count_text(after.line - 1) + " de " +
                     hyetograph_name + " \u2026";
  }
  words.columns = {"Intervalo (min)", std::string(quantity::interval_depth) + " (mm)",
                   std::string(quantity::cumulative_depth) + " (mm)",
                   std::string(quantity::intensity) + " (mm/h)"};
  // The total is the sum of every interval and of the starting row's depth, the left-out ones
  // included, so it can exceed what the printed rows add up to.
  words.total_label = "Total";
  words.total = fixed_decimals(table.total_depth(), 2);
  return words;
}

std::vector<Cell> summary_cells(const StudyReportStorm& storm) {
  std::vector<Cell> cells = {{storm.return_period, false},
                             {minutes_text(storm.duration), false},
                             {fixed_decimals(storm.intensity, 2), true},
                             {fixed_decimals(storm.depth, 2), true}};
  if (storm.has_largest) {
    cells.push_back({fixed_decimals(storm.largest_depth, 2), true});
    cells.push_back(
        {minutes_text(storm.largest_start) + "\u2013" + minutes_text(storm.largest_end), true});
  } else {
    // Dashes fill the last two places, so that a storm without a largest interval still has six
    // cells under the six summary columns.
    cells.push_back({"\u2014", false});
    cells.push_back({"\u2014", false});
  }
  return cells;
}

StudyStormWords study_storm_words(const StudyReportStorm& storm) {
  StudyStormWords words;
  // A study carries the program's own intensity and depth, so both are passed as exact and get no
  // "das tabelas" mark.
  words.headlines = design_headlines(storm.intensity, true, storm.depth, true);
  words.facts = {{"Tempo de retorno", storm.return_period + " anos"},
                 {"Duração", minutes(storm.duration)},
                 {"Soma dos intervalos", sum_text(storm.table)},
                 {"Arquivos", files_text(storm.curve_name, storm.hyetograph_name)}};
  words.figure_alt = storm.heading + ". " + storm.identity_line;
  words.table =
      interval_table_words(storm.table, storm.curve_name, storm.hyetograph_name, storm.caption);
  return words;
}

// `values` picks which of a row's vectors fills the cells, so the three tables share their columns
// and durations. `scale` is applied before rounding: an error of 0.0123 with scale 100 becomes
// 1.23, where rounding first would leave 1.
FitTableWords fit_table(const FitReportContent& content, const std::string& caption,
                        std::vector<double> FitReportRow::*values, double scale) {
  FitTableWords words;
  words.caption = caption;
  words.columns.push_back("Duração (min)");
  for (const std::string& years : content.return_periods) {
    words.columns.push_back("T = " + years + " anos");
  }
  for (const FitReportRow& row : content.rows) {
    std::vector<std::string> cells;
    for (double value : row.*values) cells.push_back(fixed_decimals(value * scale, 2));
    words.rows.emplace_back(row.duration, std::move(cells));
  }
  return words;
}

}  // namespace

ReportWords report_words(const ReportContent& content, const ReportTable& table) {
  const DesignValues& design = content.design;
  ReportWords words;
  words.headlines =
      design_headlines(design.intensity, design.intensity_exact, design.depth, design.depth_exact);
  words.facts = storm_facts(content, table);
  // The final stop is added here, so the caller's text comes without one. With no warning the
  // field stays empty, which is how report_html knows to leave the paragraph out.
  if (!content.warning.empty()) words.warning = "Aviso: " + content.warning + ".";
  words.figure_alt = content.identity_line;
  // The empty storm name keeps the caption general, as this report shows a single storm.
  words.table = interval_table_words(table, content.curve_name, content.hyetograph_name, "");
  return words;
}

StudyReportWords study_report_words(const StudyReportContent& content) {
  StudyReportWords words;
  words.summary_caption = "Resumo do estudo: " + std::to_string(content.storms.size()) +
                          (content.storms.size() == 1 ? " chuva" : " chuvas");
  words.summary_columns = {"Tempo de retorno (anos)", "Duração (min)",
                           "Intensidade (mm/h)",      "Precipitação (mm)",
                           "Maior intervalo (mm)",    "Tempo do maior intervalo (min)"};
  // Both lists grow together, so entry i of each belongs to storm i of the content.
  for (const StudyReportStorm& storm : content.storms) {
    words.summary_rows.push_back(summary_cells(storm));
    words.storms.push_back(study_storm_words(storm));
  }
  return words;
}

FitReportWords fit_report_words(const FitReportContent& content) {
  // The errors are stored as fractions and only here turned into the percentages their caption
  // announces.
  return {{fit_table(content, "Intensidades da tabela (mm/h)", &FitReportRow::printed, 1),
           fit_table(content, "Intensidades do ajuste (mm/h)", &FitReportRow::fitted, 1),
           fit_table(content, "Erro relativo, (ajustada − impressa) / impressa (%)",
                     &FitReportRow::errors, 100)}};
}

// The bounds come first, as the renderer sets the other three cells as numbers. The intensity is
// worked out from the unrounded depth: 2 mm from minute 0 to 5 is 2 / (5 / 60) = 24 mm/h.
std::array<std::string, 4> interval_cells(const ReportInterval& row) {
  return {minutes_text(row.start) + "\u2013" + minutes_text(row.end), fixed_decimals(row.depth, 2),
          fixed_decimals(row.cumulative, 2), fixed_decimals(row.intensity(), 2)};
}

}  // namespace grafico
