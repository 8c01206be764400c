// Runs the built program in a fresh directory with given standard input and
// captures everything it leaves behind.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace e2e {

/// A fresh, empty working directory, removed with everything in it.
class RunDirectory {
 public:
  RunDirectory();
  ~RunDirectory();
  RunDirectory(const RunDirectory&) = delete;
  RunDirectory& operator=(const RunDirectory&) = delete;

  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const;
  void write(std::string_view name, std::string_view bytes) const;
  std::string read(std::string_view name) const;
  bool exists(std::string_view name) const;

 private:
  std::string path_;
};

struct RunOptions {
  bool stdin_from_file = false;   // a regular file instead of a pipe
  bool stdout_to_file = false;    // a regular file instead of a pipe
  bool close_stdin = false;
  bool close_stdout = false;
  bool close_stderr = false;
  std::string stdout_path;        // open standard output on this path instead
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

/// The whole content of a file, empty when it cannot be read.
std::string read_file(const std::string& path);

/// Runs pluvo in `directory` with `input` on standard input.
RunResult run_pluvo(const RunDirectory& directory, std::string_view input,
                    const RunOptions& options = {});

/// Whether this test binary, and so the program beside it, runs under
/// AddressSanitizer, whose runtime cannot start under an address-space limit.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool sanitized = true;
#else
inline constexpr bool sanitized = false;
#endif
#else
inline constexpr bool sanitized = false;
#endif

/// The worked example typed at the prompts: k = 120, m = b = n = 0, 10 years,
/// 60 minutes in steps of 10, then the final value.
inline constexpr const char* worked_input = "0\n120 0 0 0\n10\n60\n10\n0\n";
/// Its two result files, byte for byte.
extern const std::string worked_curve;
extern const std::string worked_hyetograph;

/// The bytes of one output record holding one text.
std::string text_record(std::string_view text);
/// The record with no items.
inline const std::string empty_record = "\r\n";

/// The console output of the whole dialogue up to (and including) the
/// interval prompt; `typed` selects the coefficient prompt.
std::string dialogue_until_interval(bool typed);
/// The result report and closing lines after the tables were written.
std::string report(std::string_view intensidade_field, std::string_view precipitacao_field);

/// The first two lines of an input/output failure report, each with its line feed.
std::string io_report_head(int line, int unit, std::string_view file, std::string_view message);
/// Whether `err` starts with `head` and goes on with the stack-trace block.
bool is_report(const std::string& err, const std::string& head);

}  // namespace e2e
