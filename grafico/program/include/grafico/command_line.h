// The command line, in the usual GNU forms:
//   pluvo-grafico [OPÇÕES] [CURVA [HIETOGRAMA]]
// Short options may be bundled (-co PASTA) and take their argument joined
// (-oPASTA) or as the next word; long options take theirs after '=' or as
// the next word, and may be shortened while unambiguous; options and
// operands may come in any order; "--" ends the options.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "grafico/page_geometry.h"
#include "textio/result_layout.h"

namespace grafico {

inline constexpr const char* default_output_name = "hietograma_pluvo";

struct Options {
  std::string curve = textio::curve_file_name;
  std::string hyetograph = textio::hyetograph_file_name;
  std::string output_folder;  // empty: the current folder
  bool spreadsheet = false;
  bool english_spreadsheet = false;  // ',' between fields, a decimal point; English headers
  bool workbook = false;             // the .xlsx, its headers in the spreadsheet's language
  bool report = false;               // the report, BASE.html
  bool full_table = false;           // every interval in the report's table, however many
  /// A PNG drawn from the figure, for the report to carry in its place; empty: the SVG.
  std::string report_picture;
  bool swmm = false;  // also the rain block for a SWMM model
  /// What the report says of the storm beyond the tables, label and text.
  std::vector<std::pair<std::string, std::string>> report_facts;
  bool figure = true;       // false: the spreadsheet alone (the page asks so, after a run)
  std::string title;        // the figure's title; empty: its own
  bool title_block = true;  // false after an empty --titulo=: no title block
  double width = default_page_width;  // of the figure, in millimetres
  // The results are `output_name`.svg, .csv, .xlsx, .html and _swmm.txt: a plain file
  // name, checked to hold no folder separator, so that they stay in the output
  // folder.
  std::string output_name = default_output_name;
};

enum class Action { run, help, version, usage_error };

struct CommandLine {
  Action action = Action::run;
  Options options;
  std::string error;  // for usage_error: what was wrong, in Portuguese
};

/// The long options, each under the names of the program's own table.
enum class Option {
  output,
  spreadsheet,
  spreadsheet_language,
  workbook,
  report,
  table,
  report_fact,
  report_picture,
  swmm,
  title,
  name,
  width,
  help,
  version
};

/// The option as one types it: "--NAME=VALUE", or "--NAME" for one that
/// takes no value; NAME its first spelling in the program's table ("titulo",
/// "dado").
std::string option_argument(Option option, std::string_view value = {});

/// The arguments after the program name.
CommandLine parse_command_line(const std::vector<std::string>& arguments);

std::string help_text();
std::string version_text();
/// The program's name and version, "pluvo-grafico 1.0.0": what names it as
/// the writer of its results.
std::string program_and_version();

}  // namespace grafico
