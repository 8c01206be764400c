#include "temporary_tickets.h"

#include <atomic>
#include <cstddef>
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

}  // namespace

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

int temporary_tickets_given() {
  int given = tickets_given.load();
  return given < most_temporaries ? given : most_temporaries;
}

const char* held_temporary(int ticket) {
  if (ticket < 0 || ticket >= most_temporaries || !temporary_held[ticket].load()) return nullptr;
  return temporary_paths[ticket];
}

}  // namespace grafico
