// What the reports say, in Portuguese: the design values, the rows of the
// storm's data, the warning, the figure's text, the table's caption,
// columns, rows left out and total, the closing note; a study's summary and
// a fit's tables. The renderers put these words into HTML and choose none.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "grafico/fit_report.h"
#include "grafico/report_html.h"
#include "grafico/report_table.h"
#include "grafico/study_report.h"

namespace grafico {

using Fact = std::pair<std::string, std::string>;

/// One design value: "Intensidade de projeto", "43,18 mm/h" and the
/// program's digits, "das tabelas: " before them when the tables do not
/// give it exactly.
struct Headline {
  std::string label;
  std::string value;
  std::string digits;
};

/// A table's cell; a number is set right.
struct Cell {
  std::string text;
  bool number = false;
};

/// The table of a storm's intervals, but its rows (`interval_cells`).
struct IntervalTableWords {
  std::string note;  // before the table: where its exact values are
  std::string caption;
  std::array<std::string, 4> columns;
  std::string left_out;  // the row that stands for the intervals left out; empty when none
  std::string total_label;
  std::string total;
};

struct ReportWords {
  std::vector<Headline> headlines;
  /// The caller's facts first, then the report's own; each label once.
  std::vector<Fact> facts;
  std::string warning;  // empty when there is none
  std::string figure_alt;
  IntervalTableWords table;
};

ReportWords report_words(const ReportContent& content, const ReportTable& table);

/// A storm's section of a study's report.
struct StudyStormWords {
  std::vector<Headline> headlines;
  std::vector<Fact> facts;
  std::string figure_alt;
  IntervalTableWords table;
};

struct StudyReportWords {
  std::string summary_caption;
  std::array<std::string, 6> summary_columns;
  std::vector<std::vector<Cell>> summary_rows;  // one a storm
  std::vector<StudyStormWords> storms;
};

StudyReportWords study_report_words(const StudyReportContent& content);

/// One table of a fit's cells: a row a duration, a column a return period.
struct FitTableWords {
  std::string caption;
  std::vector<std::string> columns;  // the durations' column first
  std::vector<std::pair<std::string, std::vector<std::string>>> rows;  // duration, cells
};

struct FitReportWords {
  std::vector<FitTableWords> tables;  // printed, fitted, relative error
};

FitReportWords fit_report_words(const FitReportContent& content);

/// An interval's row: its bounds ("0–5"), depth, cumulative depth and
/// intensity, rounded.
std::array<std::string, 4> interval_cells(const ReportInterval& row);

}  // namespace grafico
