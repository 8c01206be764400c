// pluvo-grafico's command line from what the page knows of a run's figure:
// its title, its name and the report's facts, written under the names of
// the program's own table, so that the page holds none.
#include <emscripten.h>

#include <string>
#include <string_view>

#include "argument_lines.h"
#include "grafico/command_line.h"

namespace {

using grafico::Option;

void append(std::string& lines, const std::string& argument) {
  if (!lines.empty()) lines += '\n';
  lines += argument;
}

}  // namespace

/// The command line, an argument a line, for the figure and its report: the
/// `title` and the `name` when given (an empty title would take the figure's
/// title block away, which the page never asks), then a report's fact a line
/// of `fact_lines` ("label=text").
extern "C" EMSCRIPTEN_KEEPALIVE const char* pluvo_grafico_argumentos(const char* title,
                                                                     const char* name,
                                                                     const char* fact_lines) {
  static std::string lines;
  lines.clear();
  if (std::string_view(title) != "") append(lines, grafico::option_argument(Option::title, title));
  if (std::string_view(name) != "") append(lines, grafico::option_argument(Option::name, name));
  append(lines, grafico::option_argument(Option::report));
  for (const std::string& fact : web::arguments_of(fact_lines)) {
    append(lines, grafico::option_argument(Option::report_fact, fact));
  }
  return lines.c_str();
}
