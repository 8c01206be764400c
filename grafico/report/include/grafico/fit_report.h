// The report of a fit of the IDF relation to a printed table: the table, the
// fitted intensities and their relative errors cell by cell, the fitted set,
// and the figure of the points on the fitted curves. It prints to A4 with the
// reports' own stylesheet.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "grafico/report_figure.h"

namespace grafico {

struct FitReportRow {
  std::string duration;         // min, as the table gave it ("7,5")
  std::vector<double> printed;  // mm/h, one a return period
  std::vector<double> fitted;   // mm/h
  std::vector<double> errors;   // (fitted - printed) / printed
};

struct FitReportContent {
  std::string title;
  std::string identity_line;
  /// The fit's data, as label and text (the table, the set, the largest error).
  std::vector<std::pair<std::string, std::string>> facts;
  std::vector<std::string> return_periods;  // years, as the table gave them
  std::vector<FitReportRow> rows;
  ReportFigure figure;
  std::string figure_alt;
  std::string generator;  // "pluvo-estudo 1.0.0"
};

/// The whole document, UTF-8.
std::string fit_report_html(const FitReportContent& content);

}  // namespace grafico
