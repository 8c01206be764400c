/*
 * Turns a fitted IDF relation and the table it came from into a named HTML report. fit_report
 * gathers the facts and the rows of printed and fitted values, while figure_of and fitted_curve
 * prepare the points and the smooth lines that are drawn as an SVG and placed in the same page.
 * Nothing is written to disk here; the caller gets the file name and the contents.
 */
#include "estudo/fit_report.h"

#include <algorithm>
#include <cmath>

#include "estudo/fit_text.h"
#include "estudo/storm_names.h"
#include "estudo/study_request.h"
#include "grafico/fit_report.h"
#include "grafico/idf_figure.h"
#include "hydrology/portuguese_number.h"

namespace estudo {

namespace {

// Enough points that the curve looks smooth at the printed size, evenly
// spaced on the logarithmic axis from the table's first duration to its last.
constexpr int curve_points = 96;

std::vector<std::pair<double, double>> fitted_curve(const hydrology::IdfRelation& relation,
                                                    double years, double from, double to) {
  std::vector<std::pair<double, double>> curve;
  // Equal steps in the logarithm are equal factors in minutes: from 5 to 60 min the ratio is ln
  // 12, and the middle point, i = 48, falls at 5·√12, about 17.3 min. Both durations must be above
  // zero.
  const double ratio = std::log(to / from);
  for (int i = 0; i <= curve_points; ++i) {
    // The last point takes the end duration itself, so rounding in exp can't stop the curve short
    // of it or carry it past.
    const double minutes =
        i == curve_points ? to : from * std::exp(ratio * i / static_cast<double>(curve_points));
    curve.push_back({minutes, hydrology::intensity(relation, years, minutes)});
  }
  // Where a second range starts, its curve starts there too.
  if (relation.second && relation.a_partir_de > from && relation.a_partir_de < to) {
    const double split = relation.a_partir_de;
    // The extra point is appended after the end of the curve, and the sort by minutes then moves
    // it into place.
    curve.push_back({split, hydrology::intensity(relation, years, split)});
    std::sort(curve.begin(), curve.end());
  }
  return curve;
}

grafico::IdfFigureContent figure_of(const std::string& title,
                                    const hydrology::IntensityTable& table,
                                    const hydrology::IdfFit& fit) {
  grafico::IdfFigureContent figure;
  figure.title = title;
  figure.description =
      "As intensidades da tabela (pontos) e as do ajuste (uma linha por tempo de retorno), em "
      "eixos logarítmicos de duração e intensidade.";
  // The durations may come in any order, so both ends are searched for; the table needs at least
  // one.
  const double from = *std::min_element(table.duracoes.begin(), table.duracoes.end());
  const double to = *std::max_element(table.duracoes.begin(), table.duracoes.end());
  for (std::size_t j = 0; j < table.tempos_retorno.size(); ++j) {
    const double years = table.tempos_retorno[j];
    grafico::IdfFigureSeries series;
    series.label = "T = " + hydrology::portuguese_number(years) + " anos";
    for (std::size_t i = 0; i < table.duracoes.size(); ++i) {
      // intensidades is indexed by duration first and return period second.
      series.printed.push_back({table.duracoes[i], table.intensidades[i][j]});
    }
    series.curve = fitted_curve(fit.relation, years, from, to);
    figure.series.push_back(std::move(series));
  }
  return figure;
}

}  // namespace

NamedOutput fit_report(const std::string& nome, const std::string& table_name,
                       const hydrology::IntensityTable& table, const hydrology::IdfFit& fit) {
  grafico::FitReportContent content;
  content.title = "Ajuste da relação IDF à tabela " + table_name;
  content.identity_line = fit_options(fit);
  const std::string largest = fit_largest_text(table, fit);
  content.facts = {
      {"Tabela", table_name},
      {"Relação IDF", "i = k·T^m / (t + b)^n (mm/h)"},
      {"Coeficientes", fit_options(fit)},
      {"Método", "mínimos quadrados do erro relativo das intensidades"},
      {"Maior erro", largest},
  };
  for (double years : table.tempos_retorno) {
    content.return_periods.push_back(hydrology::portuguese_number(years));
  }
  for (std::size_t i = 0; i < table.duracoes.size(); ++i) {
    grafico::FitReportRow row;
    row.duration = hydrology::portuguese_number(table.duracoes[i]);
    row.printed = table.intensidades[i];
    // fit.cells has to follow the table's rows, since i picks the duration and its cells alike.
    // The error goes on as a fraction, not a percentage.
    for (const hydrology::FitCell& cell : fit.cells[i]) {
      row.fitted.push_back(cell.fitted);
      row.errors.push_back(cell.error);
    }
    content.rows.push_back(std::move(row));
  }
  const grafico::DrawnFigure figure =
      grafico::draw_idf_figure(figure_of(content.title, table, fit));
  content.figure = {figure.svg, figure.size.width, figure.size.height};
  content.figure_alt = content.title + ": as intensidades da tabela sobre as curvas do ajuste";
  content.generator = program_and_version();
  return {fit_report_file_name(nome), grafico::fit_report_html(content)};
}

}  // namespace estudo
