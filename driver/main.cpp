// pluvo: a design hyetograph from an IDF relation and the fourth Huff quartile.
#include "driver/dialogue.h"
#include "textio/fatal_signals.h"
#include "textio/units.h"

int main() {
  textio::connect_console_output();
  textio::install_fatal_signal_reports();
  driver::run_dialogue();
  textio::disconnect_all_units();
  return 0;
}
