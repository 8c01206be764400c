// The child process on POSIX: fork, the standard streams moved into place,
// exec; the parent feeds and drains the pipes on threads of its own.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "support/child_process.h"
#include "support/temporary_folder.h"

namespace support {

namespace fs = std::filesystem;

namespace {

// Runs a program in a child process and returns its output, exit status or signal, and peak
// memory. The parent prepares files and pipes, then forks; the child puts its streams in place,
// resets signals, changes user if asked, and calls exec. Meanwhile the parent feeds input and
// drains both outputs on separate threads, so a full pipe on one stream cannot stall the others.
// The results are complete only after the child has been waited for and the threads joined.
constexpr unsigned nobody = 65534;

// Takes over `from`, which is closed once copied. When both numbers are equal, as when open
// returns the very number wanted, the descriptor must stay open, so nothing is done.
void move_to(int from, int to) {
  if (from != to) {
    ::dup2(from, to);
    ::close(from);
  }
}

}  // namespace

RunResult run_program(const std::string& executable, const std::vector<std::string>& arguments,
                      const std::string& directory, std::string_view input,
                      const RunOptions& options) {
  TemporaryFolder capture("pluvo-capture");
  std::string out_path = options.stdout_path.empty() ? capture.file("out") : options.stdout_path;
  std::string err_path = capture.file("err");
  std::string in_path = capture.file("in");
  capture.write("in", input);

  std::string program = executable;
  bool switch_user = options.as_nobody && ::getuid() == 0;
  if (switch_user) {
    // The build tree may sit where nobody cannot reach; run a copy.
    ::chmod(capture.path().c_str(), 0755);
    // The copy's path holds a slash, so a switched user's program is never looked up on the search
    // path.
    program = capture.file(fs::path(executable).filename().string());
    fs::copy_file(executable, program);
    ::chmod(program.c_str(), 0755);
  }
  // The program sees its bare file name as argv[0], as if typed at a prompt: "/build/pluvo"
  // becomes "pluvo".
  std::string name = fs::path(executable).filename().string();
  std::vector<char*> argv;
  argv.push_back(name.data());
  // exec wants writable char pointers, hence the copy. argv points into these strings, so `words`
  // must not change before exec.
  std::vector<std::string> words(arguments);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  bool search_path = program.find('/') == std::string::npos;

  int input_pipe[2] = {-1, -1};
  int output_pipe[2] = {-1, -1};
  int error_pipe[2] = {-1, -1};
  bool input_through_pipe = !options.stdin_from_file && !options.close_stdin;
  bool output_through_pipe = !options.stdout_to_file && options.stdout_path.empty();
  if (input_through_pipe && ::pipe(input_pipe) != 0) throw std::runtime_error("pipe");
  if (output_through_pipe && ::pipe(output_pipe) != 0) throw std::runtime_error("pipe");
  // Standard error goes through a pipe unless asked otherwise, so no file
  // limit set on the child can cut the report.
  if (!options.stderr_to_file && ::pipe(error_pipe) != 0) throw std::runtime_error("pipe");

  // The threads below start only after the fork, as a child gets a copy of the calling thread
  // alone.
  pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork");
  if (child == 0) {
    // Relative program and output paths with a folder in them are resolved from `directory`, since
    // this comes before open and exec. _exit leaves without flushing stdio buffers copied from the
    // parent, which would print their text twice.
    if (::chdir(directory.c_str()) != 0) ::_exit(127);
    if (options.close_stdin) {
      ::close(0);
    } else if (options.stdin_from_file) {
      move_to(::open(in_path.c_str(), O_RDONLY), 0);
    } else {
      ::close(input_pipe[1]);
      // The child's copy of the write end is closed by now; while it stayed open, the program
      // would never meet the end of its input.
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
    if (options.stderr_to_file) {
      move_to(::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    } else {
      ::close(error_pipe[0]);
      move_to(error_pipe[1], 2);
    }
    // Closed only after the move, so that no write end stays open in the child and the error
    // drainer still meets its end.
    if (options.close_stderr) ::close(2);
    // The test process may ignore or block these; the program must meet
    // them as an interactive shell leaves them.
    for (int number : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) std::signal(number, SIG_DFL);
    // Ignored signals and the blocked mask both outlast exec, so each has to be reset here.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (options.in_child) options.in_child();
    // Comes after the files are opened and in_child has run, which may need root's rights. The
    // group goes first, because after setuid the process may no longer change it.
    if (switch_user && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(126);
    if (search_path) {
      ::execvp(program.c_str(), argv.data());
    } else {
      ::execv(program.c_str(), argv.data());
    }
    ::_exit(127);
  }

  RunResult result;
  std::thread feeder;
  std::thread drainer;
  std::thread error_drainer;
  // With a signal to send, standard input stays open until it is sent, so
  // the program is blocked in a read when it arrives.
  int writer = -1;
  if (input_through_pipe) {
    ::close(input_pipe[0]);
    writer = input_pipe[1];
    std::string bytes(input);
    bool hold_open = options.signal != 0;
    feeder = std::thread([writer, bytes, hold_open] {
      // A child that ends without reading all its input makes write fail instead of killing the
      // test process. The setting holds for the whole process and stays, which is one reason the
      // child resets SIGPIPE.
      std::signal(SIGPIPE, SIG_IGN);
      std::size_t done = 0;
      while (done < bytes.size()) {
        ssize_t n = ::write(writer, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        // A pipe may take only part of the bytes, so the next write starts where this one stopped.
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
        // Searches everything read so far, not just the new chunk, as the awaited text may be
        // split between two reads.
        if (options.signal != 0 && !options.signal_when && !sent &&
            result.out.find(options.signal_after) != std::string::npos) {
          ::kill(child, options.signal);
          sent = true;
        }
      }
      ::close(reader);
    });
  }
  if (!options.stderr_to_file) {
    ::close(error_pipe[1]);
    // Touches only result.err, as the other drainer touches only result.out, so no lock is needed
    // before the joins.
    error_drainer = std::thread([reader = error_pipe[0], &result] {
      char chunk[4096];
      ssize_t n;
      while ((n = ::read(reader, chunk, sizeof chunk)) > 0)
        result.err.append(chunk, static_cast<std::size_t>(n));
      ::close(reader);
    });
  }
  int status = 0;
  struct rusage usage {};
  if (options.signal != 0 && options.signal_when) {
    // Polled often: the program may be fast, and the signal must come
    // before it ends.
    for (;;) {
      // WNOHANG returns 0 while the child runs. Once it has been reaped the loop ends without a
      // signal, as its process number may then belong to another process.
      if (::wait4(child, &status, WNOHANG, &usage) == child) break;
      if (options.signal_when()) {
        ::kill(child, options.signal);
        ::wait4(child, &status, 0, &usage);
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  } else {
    ::wait4(child, &status, 0, &usage);
  }
  if (error_drainer.joinable()) error_drainer.join();
  // Joined before `writer` is closed below, so the descriptor is not closed during a write.
  // Without a signal to send, the feeder has closed it itself.
  if (feeder.joinable()) feeder.join();
  if (drainer.joinable()) drainer.join();
  if (options.signal != 0 && writer >= 0) ::close(writer);

  result.exited = WIFEXITED(status);
  if (result.exited) result.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  // wait4 reports the usage of this one child; Linux counts ru_maxrss in KiB.
  result.peak_resident_kib = usage.ru_maxrss;
  // With a stdout_path the output stays in the caller's file and result.out is left empty.
  if (!output_through_pipe && options.stdout_path.empty()) result.out = read_file(out_path);
  if (options.stderr_to_file) result.err = read_file(err_path);
  return result;
}

}  // namespace support
