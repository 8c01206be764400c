/*
 * Makes a whole study in memory, storm by storm, and gathers it as named outputs, summary lines
 * and notes. make_storm runs for all the storms before anything is drawn, so a refused storm
 * leaves no outputs. Figures, spreadsheet, SWMM block and report then draw on the same MadeStorm
 * records, whose rows are parsed back from the text of the two tables, so they show the numbers
 * that the files hold. Helpers append warnings to the result's notes as they go; `made` turns true
 * only after the last output.
 */
#include "estudo/study.h"

#include <optional>
#include <string_view>

#include "estudo/coefficient_check.h"
#include "estudo/storm_names.h"
#include "estudo/study_identity.h"
#include "grafico/record_parser.h"
#include "grafico/report_table.h"
#include "grafico/spreadsheet.h"
#include "grafico/storm_summary.h"
#include "grafico/study_report.h"
#include "grafico/svg_figure.h"
#include "grafico/swmm_block.h"
#include "grafico/swmm_name.h"
#include "storm/design_storm.h"
#include "storm/result_files.h"

namespace estudo {

namespace {

// In the order of `leading` in spreadsheet_of, which fills these two columns.
constexpr std::string_view spreadsheet_columns[] = {"Tempo de retorno (anos)", "Duração (min)"};

// One storm, made and read back from its own files' text, as pluvo-grafico
// reads a pair of files.
struct MadeStorm {
  TypedNumber tempo_retorno;
  TypedNumber duracao;
  // Kept as computed, while the summary and the rows below come from the tables' text.
  hydrology::DesignRainfall design{};
  std::string curve_name;
  std::string hyetograph_name;
  std::string curve_text;
  std::string hyetograph_text;
  std::vector<grafico::Row> curve_rows;
  std::vector<grafico::Row> hyetograph_rows;
  grafico::StormSummary summary;
  grafico::ReportTable report_table;
};

std::vector<grafico::Row> rows_of(const std::string& text) {
  // Records have a fixed size, so the division gives their number; bytes short of a whole record
  // at the end would be left out.
  std::vector<grafico::Row> rows(text.size() / textio::result_record_size);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string_view record(text.data() + i * textio::result_record_size,
                            textio::result_record_size);
    // Written by the record layer a moment ago: every record reads.
    grafico::parse_record(record, rows[i]);
  }
  return rows;
}

MadeStorm make_storm(const StudyRequest& request, const TypedNumber& tempo_retorno,
                     const TypedNumber& duracao, std::vector<std::string>& notes) {
  storm::StormRequest storm_request{.idf = request.idf,
                                    .tempo_retorno = tempo_retorno.value,
                                    .duracao = duracao.value,
                                    .intervalo = request.intervalo.value,
                                    .pattern = request.metodo,
                                    .pico = request.pico};
  // With `relacao` the storm is made from what that relation gives for this return period, since
  // `idf` alone cannot express the São Paulo form or two ranges.
  storm::DesignStorm storm =
      request.relacao
          ? storm::design_storm(storm_request,
                                hydrology::intensity_of(*request.relacao, tempo_retorno.value))
          : storm::design_storm(storm_request);
  for (const std::string& warning : storm.warnings) notes.push_back(warning);
  MadeStorm made;
  made.tempo_retorno = tempo_retorno;
  made.duracao = duracao;
  made.design = storm.design;
  // Named from the texts as typed, not from the values, so 2,5 years gives "T2.5".
  made.curve_name =
      storm_file_name(request.nome, tempo_retorno.text, duracao.text, StormTable::curve);
  made.hyetograph_name =
      storm_file_name(request.nome, tempo_retorno.text, duracao.text, StormTable::hyetograph);
  // Both tables are written with the same row count, which lets the loop below pair them by one
  // index.
  made.curve_text = storm::table_text(storm.tables.hufa.get(), storm.tables.rows);
  made.hyetograph_text = storm::table_text(storm.tables.iet.get(), storm.tables.rows);
  made.curve_rows = rows_of(made.curve_text);
  made.hyetograph_rows = rows_of(made.hyetograph_text);
  grafico::StormAccumulator accumulator(made.curve_rows.size());
  for (std::size_t i = 0; i < made.curve_rows.size(); ++i) {
    const grafico::Row& curve = made.curve_rows[i];
    const grafico::Row& hyetograph = made.hyetograph_rows[i];
    accumulator.add(curve, hyetograph);
    made.report_table.add({curve.first, curve.second, hyetograph.first, hyetograph.second});
  }
  made.summary = accumulator.summary();
  return made;
}

// `shortened` is only ever set here, never reset, so one flag serves all the figures; the caller
// starts it at false.
grafico::DrawnFigure figure_of(const StudyRequest& request, const MadeStorm& storm,
                               bool& shortened) {
  grafico::FigureSources sources;
  sources.curve_name = storm.curve_name;
  sources.hyetograph_name = storm.hyetograph_name;
  sources.title = figure_title(request, storm.tempo_retorno, storm.duracao);
  sources.known_parts = figure_known_parts(request, storm.tempo_retorno);
  sources.pattern = pattern_text(request);
  // 0 keeps the default width that FigureSources brings.
  if (request.largura > 0) sources.width = request.largura;
  sources.writer = program_and_version();
  grafico::DrawnFigure drawn = grafico::draw_figure(storm.summary, sources);
  shortened = shortened || drawn.title_shortened;
  return drawn;
}

std::string spreadsheet_of(const StudyRequest& request, const std::vector<MadeStorm>& storms,
                           std::vector<std::string>& notes) {
  const grafico::SpreadsheetForm form = request.planilha_inglesa
                                            ? grafico::SpreadsheetForm::english
                                            : grafico::SpreadsheetForm::portuguese;
  std::string text = grafico::spreadsheet_header(form, spreadsheet_columns);
  std::uint64_t rows = 0;
  for (const MadeStorm& storm : storms) {
    const double leading[] = {storm.tempo_retorno.value, storm.duracao.value};
    // Starts again with each storm: depths of 1, 2.5 and 1.5 mm give 1, 3.5 and 5.
    double cumulative = 0;
    for (std::size_t i = 0; i < storm.curve_rows.size(); ++i) {
      const grafico::Row& row = storm.hyetograph_rows[i];
      cumulative += row.second;
      std::optional<double> intensity;
      // The interval runs from the earlier row's time to this one's; the first row has none before
      // it, so its intensity stays empty.
      if (i > 0) {
        intensity =
            grafico::interval_intensity(row.second, storm.hyetograph_rows[i - 1].first, row.first);
      }
      grafico::append_spreadsheet_row(text, leading, storm.curve_rows[i], row, cumulative,
                                      intensity, form);
    }
    // Summed over the storms because they share one sheet, and the warning is asked for the total.
    rows += storm.curve_rows.size();
  }
  const std::string cut = grafico::spreadsheet_rows_warning(rows);
  if (!cut.empty()) notes.push_back(cut);
  return text;
}

// One gage and one series a storm, in one block.
bool swmm_block_of(const StudyRequest& request, const std::vector<MadeStorm>& storms,
                   std::string& block, std::string& problem) {
  // Built apart, so that on failure `block` keeps what it had; `problem` is handed to add for the
  // reason.
  grafico::SwmmBlock made;
  for (const MadeStorm& storm : storms) {
    grafico::SwmmLabels labels{
        .hyetograph = storm.hyetograph_name,
        .series = grafico::plain_swmm_name(
            storm_stem(request.nome, storm.tempo_retorno.text, storm.duracao.text)),
        .writer = program_and_version(),
        .identity = storm_identity(request, storm.tempo_retorno, storm.duracao)};
    if (!made.add(labels, storm.hyetograph_rows, grafico::swmm_totals(storm.summary), problem)) {
      return false;
    }
  }
  block = made.text();
  return true;
}

// `figures` must hold the figure of storms[i] at the same index i, as the loop over the storms in
// make_study sees to.
std::string report_of(const StudyRequest& request, const std::vector<MadeStorm>& storms,
                      const std::vector<grafico::DrawnFigure>& figures,
                      const std::vector<std::string>& conferencia) {
  grafico::StudyReportContent content;
  content.title = request.municipio.empty() ? "Estudo de chuvas de projeto"
                                            : "Estudo de chuvas de projeto: " + request.municipio;
  content.identity_line = study_identity(request);
  content.facts = {
      {"Relação IDF", relation_text(request)},
      {"Coeficientes", coefficients_text(request)},
      {"Método", pattern_text(request)},
      {"Intervalo", portuguese(request.intervalo) + " min"},
  };
  if (!request.municipio.empty()) {
    // Put in front afterwards so that the place leads the facts; a typed set has no such name and
    // starts with the relation.
    content.facts.insert(content.facts.begin(), {"Município", request.municipio});
  }
  if (!request.fonte.empty()) content.facts.push_back({"Fonte", request.fonte});
  // Takes the findings make_study already has, so that the report and `conferencia` agree.
  content.facts.push_back({"Conferência dos coeficientes", check_summary(request, conferencia)});
  for (std::size_t i = 0; i < storms.size(); ++i) {
    const MadeStorm& storm = storms[i];
    grafico::StudyReportStorm section;
    section.heading = storm_identity(request, storm.tempo_retorno, storm.duracao);
    section.identity_line = grafico::identity_line(storm.summary);
    section.caption =
        "T = " + portuguese(storm.tempo_retorno) + " anos, " + portuguese(storm.duracao) + " min";
    section.return_period = portuguese(storm.tempo_retorno);
    section.duration = storm.duracao.value;
    section.intensity = storm.design.intensidade;
    section.depth = storm.design.precipitacao;
    section.has_largest = storm.summary.has_largest_step;
    section.largest_depth = storm.summary.largest_step_depth;
    section.largest_start = storm.summary.largest_step_start;
    section.largest_end = storm.summary.largest_step_end;
    section.figure = {figures[i].svg, figures[i].size.width, figures[i].size.height};
    section.curve_name = storm.curve_name;
    section.hyetograph_name = storm.hyetograph_name;
    section.table = storm.report_table;
    content.storms.push_back(std::move(section));
  }
  content.generator = program_and_version();
  return grafico::study_report_html(content);
}

// Intensity and depth are the design's as computed; the largest interval comes from the summary,
// read back from the tables.
StormLine line_of(const MadeStorm& storm) {
  return {.tempo_retorno = storm.tempo_retorno,
          .duracao = storm.duracao,
          .intensidade = storm.design.intensidade,
          .precipitacao = storm.design.precipitacao,
          .maior_altura = storm.summary.largest_step_depth,
          .maior_inicio = storm.summary.largest_step_start,
          .maior_fim = storm.summary.largest_step_end};
}

}  // namespace

StudyResult make_study(const StudyRequest& request) {
  StudyResult result;
  // Set before the storms are made, so the findings reach the caller even when a storm is refused.
  result.conferencia = check_findings(request);
  std::vector<MadeStorm> storms;
  try {
    // Periods 2 and 10 with durations 60 and 120 give T2_D60, T2_D120, T10_D60, T10_D120; outputs,
    // summary and report keep this order.
    for (const TypedNumber& tempo_retorno : request.tempos_retorno) {
      for (const TypedNumber& duracao : request.duracoes) {
        storms.push_back(make_storm(request, tempo_retorno, duracao, result.notes));
      }
    }
  } catch (const storm::StormRefused& refused) {
    // Outputs and summary are still empty here, so the notes are all there is to drop; they would
    // speak of storms that are not delivered. Other exceptions, such as std::bad_alloc, pass
    // through to the caller.
    result.problem = refused.what();
    result.notes.clear();
    return result;
  }

  bool shortened = false;
  std::vector<grafico::DrawnFigure> figures;
  for (const MadeStorm& storm : storms) {
    figures.push_back(figure_of(request, storm, shortened));
    // The names are copied, since the SWMM block and the report still read them from the storm.
    result.outputs.push_back({storm.curve_name, storm.curve_text});
    result.outputs.push_back({storm.hyetograph_name, storm.hyetograph_text});
    result.outputs.push_back(
        {storm_figure_name(request.nome, storm.tempo_retorno.text, storm.duracao.text),
         figures.back().svg});
    result.summary.push_back(line_of(storm));
  }
  if (request.planilha) {
    result.outputs.push_back(
        {study_file_name(request.nome, ".csv"), spreadsheet_of(request, storms, result.notes)});
  }
  if (request.swmm) {
    std::string block;
    if (!swmm_block_of(request, storms, block, result.problem)) {
      // The storm loop has already filled these, and a study that fails must hand over nothing to
      // write; the notes gathered so far stay.
      result.outputs.clear();
      result.summary.clear();
      return result;
    }
    result.outputs.push_back({study_file_name(request.nome, "_swmm.txt"), std::move(block)});
  }
  if (request.relatorio) {
    result.outputs.push_back({study_file_name(request.nome, ".html"),
                              report_of(request, storms, figures, result.conferencia)});
  }
  // One warning, however many titles were shortened.
  if (shortened) result.notes.push_back(grafico::shortened_title_warning());
  result.made = true;
  return result;
}

}  // namespace estudo
