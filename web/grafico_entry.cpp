// pluvo-grafico inside the page's module, beside pluvo's own main: the worker
// calls it in a fresh instance, on the two files the run of pluvo left, and
// takes the figure and the spreadsheet from the module's file system.
#include <emscripten.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "grafico/program.h"

extern "C" EMSCRIPTEN_KEEPALIVE int pluvo_grafico() {
  try {
    return grafico::run_program({"--csv"});
  } catch (const std::bad_alloc&) {
    std::fputs("pluvo-grafico: memória insuficiente\n", stderr);
    return grafico::exit_bad_input;
  }
}
