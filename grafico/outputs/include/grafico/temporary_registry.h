// The temporary files that an ending signal (an interrupt, a termination, a
// hang-up) removes before the process ends as the signal would.
#pragma once

namespace grafico {

/// Installs the removal for the ending signals; a signal the process was
/// started ignoring stays ignored.
void remove_temporaries_on_ending_signals();

/// Marks `path` as a temporary file to remove if the process is ended by a
/// signal, until `release_temporary`. The path is copied. Returns a ticket,
/// or -1 when too many are held already (the file is then not removed on a
/// signal).
int hold_temporary(const char* path);

/// The file of `ticket` is no longer the program's to remove; -1 is ignored.
void release_temporary(int ticket);

/// Whether `path` is a temporary the program holds now.
bool holds_temporary(const char* path);

}  // namespace grafico
