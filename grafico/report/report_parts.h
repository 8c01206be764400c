// The pieces of a report that the report of one storm and the report of a
// study share: the page's opening and closing, the stylesheet, the headline
// figures, the data rows, the inline figure and the table of the intervals.
#pragma once

#include <string>
#include <vector>

#include "grafico/report_figure.h"
#include "grafico/report_table.h"
#include "grafico/report_wording.h"

namespace grafico {

extern const char* const report_style;

/// The page up to its header: the generator and title in the head, the
/// stylesheet followed by `own_style`, the title and identity line in the
/// header.
std::string report_opening(const std::string& generator, const std::string& title,
                           const std::string& identity_line, const char* own_style = "");

/// A heading of `level`, 1 the title or 2 a section's, with its size.
std::string heading(int level, const std::string& text);

/// The footer naming the generator, and the end of the page.
std::string report_closing(const std::string& generator);

/// "Intensidade de projeto: 43,18 mm/h (43.183…)", a line each.
void put_headlines(std::string& out, const std::vector<Headline>& headlines);

/// One row of a data table, label and text.
void put_fact(std::string& out, const std::string& label, const std::string& text);

/// The figure inline, at its printed size, with `alt` as its text.
void put_figure(std::string& out, const ReportFigure& figure, const std::string& alt);

/// The table of the intervals, with its words.
void put_table(std::string& out, const IntervalTableWords& words, const ReportTable& table);

}  // namespace grafico
