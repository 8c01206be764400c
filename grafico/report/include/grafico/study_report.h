// The report of a study as one HTML file: which study it is once (the place
// or the coefficients and their source, the pattern, the step), a summary
// table of every storm, then each storm with its identity, its design
// values, its figure and the table of its intervals. It prints to A4 as the
// report of one storm does, with the same stylesheet.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "grafico/report_figure.h"
#include "grafico/report_table.h"

namespace grafico {

/// One storm of the study, as its section shows it.
struct StudyReportStorm {
  std::string heading;  // the storm's identity, with the study's ("Tubarão · T = 25 anos · …")
  std::string identity_line;  // what its tables say, as the figure says it
  std::string caption;        // the storm in its table's caption ("T = 25 anos, 120 min")
  std::string return_period;  // years, as typed ("2.5")
  double duration = 0;        // min
  double intensity = 0;       // mm/h, of the design rainfall, the program's own
  double depth = 0;           // mm
  bool has_largest = false;
  double largest_depth = 0;  // mm, of the largest interval
  double largest_start = 0;  // min
  double largest_end = 0;
  ReportFigure figure;
  std::string curve_name;
  std::string hyetograph_name;
  ReportTable table;
};

struct StudyReportContent {
  std::string title;
  std::string identity_line;  // the study in one line
  /// The study's data, as label and text (coefficients, source, pattern, step).
  std::vector<std::pair<std::string, std::string>> facts;
  std::vector<StudyReportStorm> storms;
  std::string generator;  // "pluvo-estudo 1.0.0"
};

/// The whole document, UTF-8.
std::string study_report_html(const StudyReportContent& content);

}  // namespace grafico
