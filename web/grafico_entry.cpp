// pluvo-grafico inside the page's module, beside pluvo's own main: the worker
// calls it in a fresh instance, on the two files the run of pluvo left, and
// takes the figure from the module's file system; with `spreadsheet`, the
// spreadsheet as well (the page asks for it only when the user does).
#include <emscripten.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "grafico/program.h"

extern "C" EMSCRIPTEN_KEEPALIVE int pluvo_grafico(int spreadsheet) {
  try {
    return grafico::run_program(spreadsheet != 0 ? std::vector<std::string>{"--csv"}
                                                 : std::vector<std::string>{});
  } catch (const std::bad_alloc&) {
    std::fputs("pluvo-grafico: memória insuficiente\n", stderr);
    return grafico::exit_bad_input;
  }
}
