#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "grafico/console.h"
#include "temporary_tickets.h"

namespace grafico {

namespace {

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP};

// Only unlink and the re-raise: both are safe in a signal handler.
extern "C" void remove_temporaries_and_end(int signal_number) {
  int given = temporary_tickets_given();
  for (int ticket = 0; ticket < given; ++ticket) {
    if (const char* path = held_temporary(ticket)) ::unlink(path);
  }
  // The disposition is the default again (SA_RESETHAND) and the signal is
  // not blocked in here (SA_NODEFER): it ends the process at once.
  ::raise(signal_number);
}

}  // namespace

void prepare_console() {}  // terminals take the bytes as the locale says

void prepare_signals() {
  ::signal(SIGXFSZ, SIG_IGN);
  for (int signal_number : ending_signals) {
    struct sigaction current;
    if (::sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
      continue;  // nohup, or a background job of a shell without job control
    }
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = remove_temporaries_and_end;
    sigemptyset(&action.sa_mask);
    // The flags are unsigned constants for a signed field.
    action.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
    ::sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace grafico
