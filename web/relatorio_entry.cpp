// pluvo-grafico with its report, in the page's module: the worker calls it
// after a run of pluvo, in a fresh instance, and takes the figure and
// hietograma_pluvo.html from the module's file system. The page prints that
// report: the same C++ code as `pluvo-grafico --relatorio`, so the two
// cannot differ.
#include <emscripten.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "grafico/program.h"

extern "C" EMSCRIPTEN_KEEPALIVE int pluvo_grafico_relatorio() {
  try {
    return grafico::run_program(std::vector<std::string>{"--relatorio"});
  } catch (const std::bad_alloc&) {
    std::fputs("pluvo-grafico: memória insuficiente\n", stderr);
    return grafico::exit_bad_input;
  }
}
