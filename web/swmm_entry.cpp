// pluvo-grafico --swmm inside the page's module: the worker calls it in a
// fresh instance on the two files of a run and takes the block from the
// module's file system. With a name, as --nome gives one, the block's gage
// and series take it: one storm of several return periods in one model.
#include <emscripten.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "grafico/program.h"

extern "C" EMSCRIPTEN_KEEPALIVE int pluvo_grafico_swmm(const char* name) {
  try {
    std::vector<std::string> arguments{"--swmm"};
    if (name != nullptr && *name != '\0') arguments.push_back(std::string("--nome=") + name);
    return grafico::run_program(arguments);
  } catch (const std::bad_alloc&) {
    std::fputs("pluvo-grafico: memória insuficiente\n", stderr);
    return grafico::exit_bad_input;
  }
}
