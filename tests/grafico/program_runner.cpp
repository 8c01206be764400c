/*
 * Runs the programs under test in a folder and hands back their status, signal and output, and
 * builds input records for them. The run helpers go through the support library's child process
 * call, and one conversion turns its outcome into a Result. A variant with a Setup can also act in
 * the child and tie a signal to the appearance of a temporary file.
 */
#include "grafico_test/program_runner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "support/child_process.h"

namespace grafico_test {

namespace {

// A word for sh: in single quotes, each quote of its own closed and escaped.
std::string shell_word(const std::string& word) {
  // The word it's becomes 'it'\''s': close the quotes, add an escaped quote, open them again.
  std::string quoted = "'";
  for (char c : word) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// The field of one value: right-justified in 25 characters, 17 significant
// digits, or the texts of the special values.
std::string field(double value) {
  if (std::isnan(value)) return "                      NaN";
  if (std::isinf(value))
    return value > 0 ? "                 Infinity" : "                -Infinity";
  char text[64];
  // 25 is a minimum width; the longest text at 17 digits, such as -1.7976931348623157E+308, has 24
  // characters, so the field keeps its width.
  std::snprintf(text, sizeof text, "%25.17G", value);
  return text;
}

Result result_of(support::RunResult ran) {
  Result result;
  // A program that did not exit by itself gets status -1, which no exit status equals.
  result.status = ran.exited ? ran.exit_status : -1;
  result.signal = ran.signal;
  result.out = std::move(ran.out);
  result.err = std::move(ran.err);
  return result;
}

}  // namespace

Result run(const Folder& folder, const std::string& program,
           const std::vector<std::string>& arguments, std::string_view input) {
  // Files in place of pipes, so a process the program leaves behind (the
  // browser's helpers) holds nothing the run waits for.
  support::RunOptions files;
  files.stdin_from_file = true;
  files.stdout_to_file = true;
  files.stderr_to_file = true;
  return result_of(support::run_program(program, arguments, folder.path(), input, files));
}

Result run_pluvo(const Folder& folder, std::string_view answers) {
  return run(folder, PLUVO_EXECUTABLE, {}, answers);
}

Result run_grafico(const Folder& folder, const std::vector<std::string>& arguments) {
  return run(folder, PLUVO_GRAFICO_EXECUTABLE, arguments);
}

std::vector<std::string> temporaries(const Folder& folder, const std::string& where) {
  std::vector<std::string> found;
  std::error_code ignored;
  // The error code makes a folder that cannot be opened give an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder.file(where), ignored)) {
    std::string name = entry.path().filename().string();
    if (name.find(".tmp") != std::string::npos) found.push_back(name);
  }
  return found;
}

Result run_grafico(const Folder& folder, const std::vector<std::string>& arguments,
                   const Setup& setup) {
  support::RunOptions options;
  options.stdin_from_file = true;
  options.stdout_to_file = true;
  options.stderr_to_file = true;
  options.in_child = setup.in_child;
  options.signal = setup.signal;
  if (setup.signal != 0) {
    // The condition holds once the watched folder has a name containing ".tmp", so the signal is
    // tied to a moment when outputs are being written.
    options.signal_when = [&] { return !temporaries(folder, setup.watched).empty(); };
  }
  return result_of(
      support::run_program(PLUVO_GRAFICO_EXECUTABLE, arguments, folder.path(), "", options));
}

bool have_command(const std::string& name) {
  return std::system(("command -v " + shell_word(name) + " > /dev/null 2>&1").c_str()) == 0;
}

std::string record(double first, double second) {
  // 1 + 25 + 1 + 25 + 2 = 54 bytes, the fixed length that lets a test find a record by its offset.
  std::string bytes(1, ' ');
  bytes += field(first);
  bytes += ' ';
  bytes += field(second);
  bytes += "\r\n";
  return bytes;
}

}  // namespace grafico_test
