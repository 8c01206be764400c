#include <windows.h>


#include "grafico/console.h"
#include "temporary_tickets.h"

namespace grafico {

namespace {

// Runs on a thread of its own for Ctrl+C, Ctrl+Break and a closed console
// window. A file still open for writing cannot be deleted on Windows, so this
// removes only what is closed by then; FALSE lets the default handler end
// the process.
BOOL WINAPI remove_temporaries(DWORD) {
  int given = temporary_tickets_given();
  for (int ticket = 0; ticket < given; ++ticket) {
    if (const char* path = held_temporary(ticket)) DeleteFileA(path);
  }
  return FALSE;
}

}  // namespace

void prepare_console() { SetConsoleOutputCP(CP_UTF8); }

void prepare_signals() { SetConsoleCtrlHandler(remove_temporaries, TRUE); }

}  // namespace grafico
