// Runs the built programs in fresh folders and captures what they print.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/temporary_folder.h"

namespace grafico_test {

/// A fresh, empty folder, removed with everything in it.
using Folder = support::TemporaryFolder;

struct Result {
  int status = -1;  // the exit status, -1 when the program did not exit
  int signal = 0;   // the signal that ended it, 0 when it exited
  std::string out;
  std::string err;
};

/// Runs `program` with `arguments` in `folder`, `input` on standard input.
Result run(const Folder& folder, const std::string& program,
           const std::vector<std::string>& arguments, std::string_view input = "");

/// pluvo on the worked example's answers (k = 120, m = b = n = 0, 10 years,
/// 60 minutes in steps of 10) or on other answers.
inline constexpr const char* worked_answers = "0\n120 0 0 0\n10\n60\n10\n0\n";
Result run_pluvo(const Folder& folder, std::string_view answers = worked_answers);
Result run_grafico(const Folder& folder, const std::vector<std::string>& arguments = {});

/// How a run of pluvo-grafico is set up beyond its arguments (POSIX).
struct Setup {
  /// Run in the child after fork, before exec: a limit, for instance. The
  /// signals are at their defaults there, as an interactive shell leaves them.
  std::function<void()> in_child;
  /// Sent once a temporary file shows in `watched` (relative to the run's
  /// folder), so that it comes while the program writes.
  int signal = 0;
  std::string watched = ".";
};

/// pluvo-grafico in `folder` with `arguments` as `setup` says, standard
/// input empty.
Result run_grafico(const Folder& folder, const std::vector<std::string>& arguments,
                   const Setup& setup);

/// The names in `folder` (relative path) that look like a temporary file.
std::vector<std::string> temporaries(const Folder& folder, const std::string& where = ".");

/// Whether a command is found on the search path.
bool have_command(const std::string& name);

/// A 54-byte record of two values, in the form pluvo writes them for the
/// values that occur in the tests' own tables.
std::string record(double first, double second);

}  // namespace grafico_test
