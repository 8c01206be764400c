// pluvo-grafico: the figure and the spreadsheet of the storm pluvo wrote.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "grafico/console.h"
#include "grafico/program.h"
#include "grafico/temporary_registry.h"

// Readies the console and the removal of temporaries before any work, then hands run_program the
// words after the program name, none when argc is 0; running out of memory ends with status 1.
int main(int argc, char** argv) {
  grafico::prepare_console();
  grafico::remove_temporaries_on_ending_signals();
  try {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    return grafico::run_program(arguments);
  } catch (const std::bad_alloc&) {
    std::fputs("pluvo-grafico: memória insuficiente\n", stderr);
    return grafico::exit_bad_input;
  }
}
