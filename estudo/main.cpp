// pluvo-estudo: the storms of a drainage study, every return period and
// duration, in one command.
#include <new>

#include "estudo/study_program.h"
#include "grafico/console.h"
#include "grafico/temporary_registry.h"
#include "platform/program_arguments.h"

int main(int argc, char** argv) {
  grafico::prepare_console();
  grafico::remove_temporaries_on_ending_signals();
  try {
    return estudo::run_program(platform::program_arguments(argc, argv));
  } catch (const std::bad_alloc&) {
    grafico::write_text(2, "pluvo-estudo: memória insuficiente\n");
    return estudo::exit_not_written;
  }
}
