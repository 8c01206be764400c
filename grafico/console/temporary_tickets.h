// The temporary files a signal handler is to remove, shared by the console
// layers of every system: filled by hold_temporary and release_temporary
// (console.h), read by a handler with nothing but atomic loads.
#pragma once

namespace grafico {

/// How many tickets were given so far; tickets are never reused.
int temporary_tickets_given();

/// The path of `ticket` while it is held, else null. Safe in a handler: the
/// copy of the path lives to the end of the process.
const char* held_temporary(int ticket);

}  // namespace grafico
