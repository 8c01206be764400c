// pluvo-grafico inside the page's module, beside pluvo's own main: the worker
// calls it in a fresh instance, on the two files the run of pluvo left, and
// takes the figure (and, with --csv, the spreadsheet) from the module's file
// system. The arguments are a command line's, one a line.
#include <emscripten.h>

#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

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

extern "C" EMSCRIPTEN_KEEPALIVE int pluvo_grafico(const char* argument_lines) {
  try {
    return grafico::run_program(arguments_of(argument_lines));
  } catch (const std::bad_alloc&) {
    std::fputs("pluvo-grafico: memória insuficiente\n", stderr);
    return grafico::exit_bad_input;
  }
}
