// The console that shows pluvo-grafico's Portuguese messages, and the text
// of an input as a message may quote it.
#pragma once

#include <string>
#include <string_view>

namespace grafico {

/// Makes the console show UTF-8 text as such, and a write to a closed
/// standard error or to a file past the size limit fail with an error number
/// instead of ending the process: the run ends with its own status.
void prepare_console();

/// Writes `text` to standard output or error (`descriptor` 1 or 2), as the
/// console shows it after prepare_console. Returns 0 or the error number.
int write_text(int descriptor, std::string_view text);

/// The name messages start with, set by each program's run before anything
/// is told ("pluvo-grafico" until then).
void set_program_name(const char* name);

/// Writes `problem` to standard error, each of its lines after the program's
/// name ("pluvo-grafico: "), in one write; safe while signals are held.
void tell_problem(std::string_view problem);

/// `text` between single quotes, for a message on a terminal: the bytes of
/// well-formed UTF-8 as they are, except the control characters (C0, DEL and
/// C1) and the bytes of malformed UTF-8, which are shown as escapes "\x1b".
/// A backslash stays single, for the folders of a Windows path.
std::string in_quotes(std::string_view text);

/// The same text escaped, without the quotes.
std::string escaped(std::string_view text);

}  // namespace grafico
