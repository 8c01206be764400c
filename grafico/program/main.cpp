// pluvo-grafico: the figure and the spreadsheet of the storm pluvo wrote.
#include <new>

#include "grafico/console.h"
#include "grafico/program.h"
#include "grafico/temporary_registry.h"
#include "platform/program_arguments.h"

int main(int argc, char** argv) {
  grafico::prepare_console();
  grafico::remove_temporaries_on_ending_signals();
  try {
    return grafico::run_program(platform::program_arguments(argc, argv));
  } catch (const std::bad_alloc&) {
    grafico::write_text(2, "pluvo-grafico: memória insuficiente\n");
    return grafico::exit_bad_input;
  }
}
