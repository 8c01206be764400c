// Runs a program as a child process in a given folder, with given standard
// input, and captures what it prints, how it ended and what it used.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace support {

struct RunOptions {
  bool stdin_from_file = false;  // a regular file instead of a pipe
  bool stdout_to_file = false;   // a regular file instead of a pipe
  bool close_stdin = false;
  bool close_stdout = false;
  bool close_stderr = false;
  std::string stdout_path;  // open standard output on this path instead
  /// Permission bits do not stop root: run as the unprivileged user nobody.
  /// Ignored on Windows, where the read-only attribute binds every user.
  bool as_nobody = false;
  /// Send this signal once standard output shows `signal_after`, with
  /// standard input held open until then, so the program is waiting for it.
  /// POSIX only, like `in_child`.
  int signal = 0;
  std::string signal_after;
  /// Run in the child after fork, before exec (limits, for instance).
  std::function<void()> in_child;
  /// Standard error to a regular file instead of a pipe.
  bool stderr_to_file = false;
  /// Send `signal` once this returns true instead, asked every 200 µs while
  /// the program runs (a file showing up in its folder, for instance).
  std::function<bool()> signal_when;
};

struct RunResult {
  std::string out;
  std::string err;
  bool exited = false;
  int exit_status = -1;
  int signal = 0;
  /// The child's peak resident memory in KiB (POSIX; 0 where not known).
  long peak_resident_kib = 0;
};

/// Runs `executable` (looked up on the search path when it names no folder)
/// with `arguments` in `directory`, `input` on standard input. Its first
/// argument is the executable's file name. Files standing in for the
/// standard streams live outside `directory`, so they never show up in it.
/// With output to files, a process the program leaves behind is not waited
/// for; with pipes, the capture ends when every holder of them has closed.
RunResult run_program(const std::string& executable, const std::vector<std::string>& arguments,
                      const std::string& directory, std::string_view input,
                      const RunOptions& options = {});

}  // namespace support
