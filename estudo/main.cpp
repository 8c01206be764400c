// pluvo-estudo: the storms of a drainage study, every return period and
// duration, in one command.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "estudo/study_program.h"
#include "grafico/console.h"
#include "grafico/temporary_registry.h"

int main(int argc, char** argv) {
  grafico::prepare_console();
  grafico::remove_temporaries_on_ending_signals();
  try {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    return estudo::run_program(arguments);
  } catch (const std::bad_alloc&) {
    std::fputs("pluvo-estudo: memória insuficiente\n", stderr);
    return estudo::exit_not_written;
  }
}
