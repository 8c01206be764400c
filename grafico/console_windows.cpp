#include <windows.h>

#include <atomic>
#include <cstring>

#include "grafico/console.h"

namespace grafico {

namespace {

// As on POSIX: tickets never reused, each copy kept to the end.
constexpr int most_temporaries = 16;
char* temporary_paths[most_temporaries];
std::atomic<bool> temporary_held[most_temporaries];
std::atomic<int> tickets_given{0};

// Runs on a thread of its own for Ctrl+C, Ctrl+Break and a closed console
// window. A file still open for writing cannot be deleted on Windows, so this
// removes only what is closed by then; FALSE lets the default handler end
// the process.
BOOL WINAPI remove_temporaries(DWORD) {
  int given = tickets_given.load();
  for (int ticket = 0; ticket < given && ticket < most_temporaries; ++ticket) {
    if (temporary_held[ticket].load()) DeleteFileA(temporary_paths[ticket]);
  }
  return FALSE;
}

}  // namespace

void prepare_console() { SetConsoleOutputCP(CP_UTF8); }

void prepare_signals() { SetConsoleCtrlHandler(remove_temporaries, TRUE); }

int hold_temporary(const char* path) {
  int ticket = tickets_given.load();
  if (ticket >= most_temporaries) return -1;
  std::size_t length = std::strlen(path);
  temporary_paths[ticket] = new char[length + 1];
  std::memcpy(temporary_paths[ticket], path, length + 1);
  temporary_held[ticket].store(true);
  tickets_given.store(ticket + 1);
  return ticket;
}

void release_temporary(int ticket) {
  if (ticket >= 0 && ticket < most_temporaries) temporary_held[ticket].store(false);
}

}  // namespace grafico
