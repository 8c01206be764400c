// pluvo-grafico inside the page's module, beside pluvo's own main: the worker
// calls it in a fresh instance, on the two files of a run, and takes the
// result from the module's file system: after a run the figure, with the
// report the page prints when --relatorio is asked (the same C++ code as the
// console program's, so the two cannot differ), and the spreadsheet, the
// workbook or the SWMM block alone when the user asks for it. The page's title and name come
// as a command line's arguments, one a line, read by the program's own
// command line, which also names the result. Its pass over the tables, when
// the page asks, tells Module.observador how many rows it has read; the
// figure's size comes with the figure, so that the page never reads the SVG
// back.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "argument_lines.h"
#include "grafico/command_line.h"
#include "grafico/drawn_figure.h"
#include "grafico/number_text.h"
#include "grafico/program.h"
#include "name_limits.h"
#include "page_results.h"

namespace {
using web::arguments_of;

// The figure's size of the last run, none when it wrote no figure.
grafico::FigureSize figure_drawn;

EM_JS(void, tell_rows_read, (double read, double total),
      { Module["observador"].linhasLidas(read, total); });

void rows_read(std::uintmax_t read, std::uintmax_t total) {
  tell_rows_read(static_cast<double>(read), static_cast<double>(total));
}

// The options for one result alone; the report comes with the figure.
void ask_for(grafico::Options& options, grafico::Result result) {
  options.report = options.report && result == grafico::Result::figure;
  options.figure = result == grafico::Result::figure;
  options.spreadsheet = result == grafico::Result::spreadsheet;
  options.workbook = result == grafico::Result::workbook;
  options.swmm = result == grafico::Result::swmm_block;
}
}  // namespace

/// One result alone, by its number in page_results, for
/// the arguments in `argument_lines`; the figure with the report when they
/// ask for it. When `observed`, the pass over the tables tells
/// Module.observador.linhasLidas(read, total) as it goes.
extern "C" EMSCRIPTEN_KEEPALIVE int pluvo_grafico(int result, const char* argument_lines,
                                                  int observed) {
  try {
    figure_drawn = {};
    std::vector<std::string> arguments = arguments_of(argument_lines);
    grafico::CommandLine command = grafico::parse_command_line(arguments);
    // A command line the program refuses gets its own report.
    if (command.action != grafico::Action::run) return grafico::run_program(arguments);
    ask_for(command.options, web::page_result(result));
    return grafico::draw(command.options, observed ? rows_read : nullptr, &figure_drawn);
  } catch (const std::bad_alloc&) {
    std::fputs("pluvo-grafico: memória insuficiente\n", stderr);
    return grafico::exit_bad_input;
  }
}

/// The file that result (by its number in page_results) is written to for those arguments, by
/// the program or, for the PNG, by the page; empty when the program refuses them.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pluvo_nome_do_resultado(int result,
                                                                    const char* argument_lines) {
  static std::string name;
  grafico::CommandLine command = grafico::parse_command_line(arguments_of(argument_lines));
  const web::PageResult& asked = web::page_entry(result);
  if (command.action != grafico::Action::run) {
    name.clear();
  } else if (asked.page_ending.empty()) {
    name = grafico::result_path(command.options, asked.result);
  } else {
    name = grafico::output_path(command.options, asked.page_ending);
  }
  return name.c_str();
}

/// The longest results' name in bytes when every result is asked for: the
/// program's (--nome), and the page's.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pluvo_limites_do_nome() {
  static std::string json;
  json = web::name_limits_json(grafico::longest_output_name(grafico::every_result));
  return json.c_str();
}

/// The size of the figure the last pluvo_grafico wrote, {"largura":…,"altura":…}
/// in millimetres, each as the figure's root element states it (so that the
/// PNG drawn at that size is the one the SVG's own size gives); null when
/// that run wrote no figure.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pluvo_tamanho_da_figura() {
  if (figure_drawn.width <= 0 || figure_drawn.height <= 0) return "null";
  static std::string json;
  json = "{\"largura\":" + grafico::length_text(figure_drawn.width) +
         ",\"altura\":" + grafico::length_text(figure_drawn.height) + "}";
  return json.c_str();
}
