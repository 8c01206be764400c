// The process around the program: the console that shows its Portuguese
// messages, and the signals that would end it with files half written.
#pragma once

namespace grafico {

/// Makes the console show UTF-8 text as such, where it has a code page of
/// its own (a Windows console starts in the OEM one and garbles accents).
void prepare_console();

/// A write past the file size limit fails with an error to report instead of
/// killing the process; an interrupt, a termination or a hang-up removes the
/// temporary files held below and then ends the process as the signal would
/// (its default action). A signal the caller ignored stays ignored.
void prepare_signals();

/// Marks `path` as a temporary file to remove if the process is ended by a
/// signal: held from before it is created until it is renamed or removed.
/// The path is copied. Returns a ticket for `release_temporary`, or -1 when
/// too many are held already (the file is then not removed on a signal).
int hold_temporary(const char* path);

/// The file of `ticket` is no longer the program's to remove; -1 is ignored.
void release_temporary(int ticket);

}  // namespace grafico
