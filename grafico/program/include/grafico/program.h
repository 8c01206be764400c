// The whole run of pluvo-grafico: command line, both tables in one pass,
// the figure, the spreadsheet, the SWMM block and the report.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "grafico/command_line.h"
#include "grafico/drawn_figure.h"
#include "grafico/result_names.h"
#include "grafico/rows_read.h"

namespace grafico {

inline constexpr int exit_success = 0;
inline constexpr int exit_bad_input = 1;  // an input file, or a result not written
inline constexpr int exit_usage = 2;

/// Runs with the arguments after the program name; returns the exit status.
/// Messages go to standard error, one line each, help and version to
/// standard output.
int run_program(const std::vector<std::string>& arguments);

/// The same run with its options already made (the page's module asks so);
/// `rows_read`, when given, hears the pass over the tables as it goes, and
/// `figure_size`, when given, receives the size of the figure written (the
/// page draws its PNG at that size).
int draw(const Options& options, RowsRead rows_read = nullptr, FigureSize* figure_size = nullptr);

/// Where a result goes: the output folder (or the current one), the results'
/// name and the result's ending (".svg", ".csv", ".xlsx", "_swmm.txt", ".html").
std::string result_path(const Options& options, Result result);

/// The same place for a file of the results' name with another ending (the
/// page's PNG of the figure, ".png").
std::string output_path(const Options& options, std::string_view ending);

}  // namespace grafico
