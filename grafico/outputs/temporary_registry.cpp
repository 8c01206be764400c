#include "grafico/temporary_registry.h"

#include <atomic>
#include <cstddef>
#include <cstring>

#include "platform/platform.h"

namespace grafico {

namespace {

// A run holds a few temporaries at a time and a few over its life; tickets
// are never reused, so the handler never reads a path being changed.
constexpr int most_temporaries = 16;
// Each copy lives to the end of the process, for the handler may read it on
// another thread while the main one lets the ticket go.
char* temporary_paths[most_temporaries];
std::atomic<bool> temporary_held[most_temporaries];
std::atomic<int> tickets_given{0};

// Only atomic loads and the removal, safe in a signal handler; the platform
// ends the process once it returns.
void remove_held_temporaries(int) {
  int given = tickets_given.load();
  if (given > most_temporaries) given = most_temporaries;
  for (int ticket = 0; ticket < given; ++ticket) {
    if (temporary_held[ticket].load()) platform::remove_file(temporary_paths[ticket]);
  }
}

}  // namespace

void remove_temporaries_on_ending_signals() {
  platform::install_ending_signal_handlers(remove_held_temporaries);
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

bool holds_temporary(const char* path) {
  int given = tickets_given.load();
  if (given > most_temporaries) given = most_temporaries;
  for (int ticket = 0; ticket < given; ++ticket) {
    if (temporary_held[ticket].load() && std::strcmp(temporary_paths[ticket], path) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace grafico
