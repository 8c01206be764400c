#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "grafico/console.h"

namespace grafico {

namespace {

// A run holds two or three temporaries at a time and a few over its life;
// tickets are never reused, so the handler never reads a path being changed.
constexpr int most_temporaries = 16;
// Each copy lives to the end of the process, for the handler may read it on
// another thread while the main one lets the ticket go.
char* temporary_paths[most_temporaries];
std::atomic<bool> temporary_held[most_temporaries];
std::atomic<int> tickets_given{0};

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP};

// Only unlink and the re-raise: both are safe in a signal handler.
extern "C" void remove_temporaries_and_end(int signal_number) {
  int given = tickets_given.load();
  for (int ticket = 0; ticket < given && ticket < most_temporaries; ++ticket) {
    if (temporary_held[ticket].load()) ::unlink(temporary_paths[ticket]);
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

int hold_temporary(const char* path) {
  int ticket = tickets_given.load();
  if (ticket >= most_temporaries) return -1;
  std::size_t length = std::strlen(path);
  temporary_paths[ticket] = new char[length + 1];
  std::memcpy(temporary_paths[ticket], path, length + 1);
  temporary_held[ticket].store(true);
  // Counted only once the path is in place, for the handler to read.
  tickets_given.store(ticket + 1);
  return ticket;
}

void release_temporary(int ticket) {
  if (ticket >= 0 && ticket < most_temporaries) temporary_held[ticket].store(false);
}

}  // namespace grafico
