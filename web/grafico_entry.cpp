// pluvo-grafico inside the page's module, beside pluvo's own main: the worker
// calls it in a fresh instance, on the two files of a run, and takes the
// result from the module's file system: after a run the figure and the
// report the page prints (--relatorio: the same C++ code as the console
// program's, so the two cannot differ), and the spreadsheet alone when the
// user asks for it. The page's title and name, and --relatorio, come as a
// command line's arguments, one a line, read by the program's own command
// line.
#include <emscripten.h>

#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "grafico/command_line.h"
#include "grafico/program.h"

namespace {
std::vector<std::string> arguments_of(std::string_view lines) {
  std::vector<std::string> arguments;
  while (!lines.empty()) {
    std::size_t end = lines.find('\n');
    arguments.emplace_back(lines.substr(0, end));
    if (end == std::string_view::npos) break;
    lines.remove_prefix(end + 1);
  }
  return arguments;
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int pluvo_grafico(int spreadsheet, const char* argument_lines) {
  try {
    std::vector<std::string> arguments = arguments_of(argument_lines);
    grafico::CommandLine command = grafico::parse_command_line(arguments);
    // A command line the program refuses gets its own report.
    if (command.action != grafico::Action::run) return grafico::run_program(arguments);
    command.options.spreadsheet = spreadsheet != 0;
    command.options.figure = spreadsheet == 0;
    return grafico::draw(command.options);
  } catch (const std::bad_alloc&) {
    std::fputs("pluvo-grafico: memória insuficiente\n", stderr);
    return grafico::exit_bad_input;
  }
}
