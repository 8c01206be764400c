// pluvo-grafico inside the page's module, beside pluvo's own main: the worker
// calls it in a fresh instance, on the two files of a run, and takes the
// result from the module's file system: after a run the figure alone, and
// the spreadsheet alone when the user asks for it.
#include <emscripten.h>

#include <cstdio>
#include <new>

#include "grafico/command_line.h"
#include "grafico/program.h"

extern "C" EMSCRIPTEN_KEEPALIVE int pluvo_grafico(int spreadsheet) {
  grafico::Options options;
  options.spreadsheet = spreadsheet != 0;
  options.figure = spreadsheet == 0;
  try {
    return grafico::draw(options);
  } catch (const std::bad_alloc&) {
    std::fputs("pluvo-grafico: memória insuficiente\n", stderr);
    return grafico::exit_bad_input;
  }
}
