/*
 * Forks and execs the program with its standard descriptors redirected, and gathers its output,
 * exit state and peak memory into a RunResult. The child half of run_pluvo sets up directory,
 * descriptors, hook and user, in that order, before exec. The parent half feeds and drains the
 * pipes on threads while it waits, and joins them before it reads what they collected. Input and
 * captured files sit in a second temporary folder, which is removed before the result is returned.
 */
#include "end_to_end/harness.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace fs = std::filesystem;

namespace {

constexpr unsigned nobody = 65534;

std::string make_temporary_directory(const char* stem) {
  // mkdtemp overwrites the six X in place, so the pattern must be a writable string and holds the
  // real name afterwards.
  std::string pattern = (fs::temp_directory_path() / stem).string() + ".XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// Leaves the file open on `to` alone. When both numbers are equal there is nothing to copy, and a
// close would lose the descriptor.
void move_to(int from, int to) {
  if (from != to) {
    ::dup2(from, to);
    ::close(from);
  }
}

}  // namespace

RunDirectory::RunDirectory() : path_(make_temporary_directory("pluvo-run")) {}

RunDirectory::~RunDirectory() {
  // The error_code overloads keep a failed clean-up from throwing out of the destructor.
  std::error_code ignored;
  // A test may have taken away write permission; give it back to clean up.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

RunResult run_pluvo(const RunDirectory& directory, std::string_view input,
                    const RunOptions& options) {
  // Captures live outside the run directory so they never show up in it.
  std::string capture = make_temporary_directory("pluvo-capture");
  std::string out_path = options.stdout_path.empty() ? capture + "/out" : options.stdout_path;
  std::string in_path = capture + "/in";
  {
    std::ofstream in(in_path, std::ios::binary);
    in.write(input.data(), static_cast<std::streamsize>(input.size()));
  }

  std::string executable = PLUVO_EXECUTABLE;
  // Only root can change user, so for other users as_nobody changes nothing and permission bits
  // already bind.
  bool switch_user = options.as_nobody && ::getuid() == 0;
  if (switch_user) {
    // The build tree may sit where nobody cannot reach; run a copy.
    ::chmod(capture.c_str(), 0755);
    executable = capture + "/pluvo";
    fs::copy_file(PLUVO_EXECUTABLE, executable);
    ::chmod(executable.c_str(), 0755);
  }

  int input_pipe[2] = {-1, -1};
  int output_pipe[2] = {-1, -1};
  if (!options.stdin_from_file && ::pipe(input_pipe) != 0) throw std::runtime_error("pipe");
  // A given stdout_path wins over stdout_to_file; the pipe is used when neither is set.
  bool output_through_pipe = !options.stdout_to_file && options.stdout_path.empty();
  if (output_through_pipe && ::pipe(output_pipe) != 0) throw std::runtime_error("pipe");
  // Standard error goes through a pipe, so no file limit set on the child
  // can cut the report.
  int error_pipe[2] = {-1, -1};
  if (::pipe(error_pipe) != 0) throw std::runtime_error("pipe");

  pid_t child = ::fork();
  if (child == 0) {
    // A failed set-up shows up as an exit status of the child: 127 for the directory or exec, 126
    // for the change of user.
    if (::chdir(directory.path().c_str()) != 0) ::_exit(127);
    if (options.close_stdin) {
      ::close(0);
    } else if (options.stdin_from_file) {
      move_to(::open(in_path.c_str(), O_RDONLY), 0);
    } else {
      ::close(input_pipe[1]);
      // The child's copy of the write end must be closed as well, or its read would never reach
      // end of input.
      move_to(input_pipe[0], 0);
    }
    if (options.close_stdout) {
      ::close(1);
    } else if (output_through_pipe) {
      ::close(output_pipe[0]);
      move_to(output_pipe[1], 1);
    } else {
      move_to(::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
    }
    ::close(error_pipe[0]);
    move_to(error_pipe[1], 2);
    if (options.close_stderr) ::close(2);
    std::signal(SIGPIPE, SIG_DFL);  // the test process ignores it; the program must not
    // The hook runs with the descriptors in place and before the user changes, so it still has the
    // rights of the test process.
    if (options.in_child) options.in_child();
    // The group goes first: once setuid has given up root, setgid would be refused.
    if (switch_user && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(126);
    ::execl(executable.c_str(), "pluvo", static_cast<char*>(nullptr));
    ::_exit(127);
  }

  RunResult result;
  // A pipe holds a limited amount, so feeding and draining in turn on one thread could leave
  // parent and child each blocked on the other.
  std::thread feeder;
  std::thread drainer;
  // With a signal to send, standard input stays open until it is sent, so
  // the program is blocked in a read when it arrives.
  int writer = -1;
  if (!options.stdin_from_file) {
    ::close(input_pipe[0]);
    writer = input_pipe[1];
    std::string bytes(input);
    bool hold_open = options.signal != 0;
    feeder = std::thread([writer, bytes, hold_open] {
      // A program that exits before reading all its input then makes write fail, which ends the
      // loop, instead of killing the test process.
      std::signal(SIGPIPE, SIG_IGN);
      std::size_t done = 0;
      while (done < bytes.size()) {
        ssize_t n = ::write(writer, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      if (!hold_open) ::close(writer);
    });
  }
  if (output_through_pipe) {
    ::close(output_pipe[1]);
    int reader = output_pipe[0];
    drainer = std::thread([reader, &result, &options, child] {
      char chunk[65536];
      ssize_t n;
      bool sent = false;
      while ((n = ::read(reader, chunk, sizeof chunk)) > 0) {
        result.out.append(chunk, static_cast<std::size_t>(n));
        // The search covers everything read so far, so a marker split over two reads is still
        // found; `sent` limits it to one signal.
        if (options.signal != 0 && !sent && result.out.find(options.signal_after) != std::string::npos) {
          ::kill(child, options.signal);
          sent = true;
        }
      }
      ::close(reader);
    });
  }
  ::close(error_pipe[1]);
  std::thread error_drainer([reader = error_pipe[0], &result] {
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(reader, chunk, sizeof chunk)) > 0) result.err.append(chunk, static_cast<std::size_t>(n));
    ::close(reader);
  });
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  // The joins come after the wait and before any use of result.out or result.err, which the
  // drainers fill until their pipes reach end of file.
  error_drainer.join();
  if (feeder.joinable()) feeder.join();
  if (drainer.joinable()) drainer.join();
  if (options.signal != 0 && writer >= 0) ::close(writer);

  // A child ended by a signal keeps exit_status at -1 and has its signal number set instead.
  result.exited = WIFEXITED(status);
  if (result.exited) result.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  result.peak_resident_kib = usage.ru_maxrss;
  // Output sent to a caller's stdout_path is not read back, so result.out stays empty then.
  if (!output_through_pipe && options.stdout_path.empty()) result.out = read_file(out_path);
  std::error_code ignored;
  fs::remove_all(capture, ignored);
  return result;
}

}  // namespace e2e
