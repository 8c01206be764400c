// Faults of the environment around a whole run: standard streams that are
// closed or cannot take output, result files that cannot be written, storage
// that runs out and fatal signals. Each run starts with old content in both
// result files, so a file that mixes old and new bytes shows.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end/harness.h"
#include "support/require_tool.h"

namespace {

using e2e::RunDirectory;
using e2e::RunResult;
using e2e::worked_curve;
using e2e::worked_hyetograph;
using e2e::worked_input;

const std::string old_curve(5000, 'c');
const std::string old_hyetograph(5000, 'h');

void put_old_files(const RunDirectory& dir) {
  dir.write("pluvo.dat", old_curve);
  dir.write("hietograma_pluvo.dat", old_hyetograph);
}

// The console output up to the first prompt, where the choice is read.
std::string banner() {
  const std::string dialogue = e2e::dialogue_until_interval(false);
  const std::string last = "(Vuxo, 2011)\r\n";
  return dialogue.substr(0, dialogue.find(last) + last.size());
}

// Standard output a pipe with no reader left.
void to_a_pipe_without_reader(int descriptor) {
  int ends[2];
  if (::pipe(ends) != 0) ::_exit(125);
  ::dup2(ends[1], descriptor);
  ::close(ends[0]);
  ::close(ends[1]);
}

void stdout_to_a_pipe_without_reader() { to_a_pipe_without_reader(1); }
void stderr_to_a_pipe_without_reader() { to_a_pipe_without_reader(2); }

void stdin_from_a_directory() {
  int directory = ::open(".", O_RDONLY | O_DIRECTORY);
  ::dup2(directory, 0);
  ::close(directory);
}

void no_core_files() {
  struct rlimit none = {0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
}

// ---- Runs stopped before either file is touched ----------------------------

struct ConsoleFault {
  const char* name;
  std::string input;
  std::function<void(e2e::RunOptions&)> arrange;
  std::string out;
  int exit_status;  // -1 for death by `signal`
  int signal;
  std::string err_head;  // the report up to its stack-trace block; empty: no report
};

TEST(Faults, ConsoleFaultsLeaveTheOldFilesAlone) {
  const ConsoleFault cases[] = {
      {"standard input closed", worked_input, [](e2e::RunOptions& o) { o.close_stdin = true; },
       banner(), 2, 0, e2e::io_report_head(19, 5, "stdin", "End of file")},
      {"standard input a directory", worked_input,
       [](e2e::RunOptions& o) { o.in_child = stdin_from_a_directory; }, banner(), 2, 0,
       e2e::io_report_head(19, 5, "stdin", "End of file")},
      {"standard output closed", worked_input, [](e2e::RunOptions& o) { o.close_stdout = true; },
       "", 2, 0, e2e::io_report_head(15, 6, "stdout", "Bad file descriptor")},
      {"standard output a full device", worked_input,
       [](e2e::RunOptions& o) { o.stdout_path = "/dev/full"; }, "", 2, 0,
       e2e::io_report_head(15, 6, "stdout", "No space left on device")},
      // A write to a pipe whose reader has gone fails like any other write.
      {"standard output a pipe whose reader has gone", worked_input,
       [](e2e::RunOptions& o) { o.in_child = stdout_to_a_pipe_without_reader; }, "", 2, 0,
       e2e::io_report_head(15, 6, "stdout", "Broken pipe")},
      {"the same with the broken-pipe signal ignored by the caller", worked_input,
       [](e2e::RunOptions& o) {
         o.in_child = [] {
           stdout_to_a_pipe_without_reader();
           std::signal(SIGPIPE, SIG_IGN);
         };
       },
       "", 2, 0, e2e::io_report_head(15, 6, "stdout", "Broken pipe")},
  };
  for (const ConsoleFault& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory dir;
    put_old_files(dir);
    e2e::RunOptions options;
    c.arrange(options);
    RunResult run = e2e::run_pluvo(dir, c.input, options);
    if (c.exit_status >= 0) {
      EXPECT_TRUE(run.exited);
      EXPECT_EQ(run.exit_status, c.exit_status);
      EXPECT_TRUE(e2e::is_report(run.err, c.err_head)) << run.err;
    } else {
      EXPECT_FALSE(run.exited);
      EXPECT_EQ(run.signal, c.signal);
      EXPECT_EQ(run.err, "");
    }
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(dir.read("pluvo.dat"), old_curve);
    EXPECT_EQ(dir.read("hietograma_pluvo.dat"), old_hyetograph);
  }
}

TEST(Faults, BrokenStandardErrorStillWritesOutTheFirstFile) {
  // The report of the second file goes nowhere, but the run still ends by
  // writing out pluvo.dat instead of dying in the middle of the report.
  RunDirectory dir;
  ASSERT_TRUE(std::filesystem::create_directory(dir.file("hietograma_pluvo.dat")));
  e2e::RunOptions options;
  options.in_child = stderr_to_a_pipe_without_reader;
  RunResult run = e2e::run_pluvo(dir, worked_input, options);
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(dir.read("pluvo.dat"), worked_curve);
}

TEST(Faults, TableStorageThatCannotBeObtainedLeavesTheOldFilesAlone) {
  if (e2e::sanitized)
    GTEST_SKIP() << "the sanitizer runtime cannot start under an address-space limit";
  RunDirectory dir;
  put_old_files(dir);
  e2e::RunOptions options;
  options.in_child = [] {
    struct rlimit limit = {512u << 20, 512u << 20};
    ::setrlimit(RLIMIT_AS, &limit);
  };
  RunResult run = e2e::run_pluvo(dir, "0\n120 0 0 0\n10\n100000000\n1\n0\n", options);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.err.rfind("In file 'pluvo', around line 56: Error allocating 1600000016 bytes", 0),
            0u)
      << run.err;
  EXPECT_EQ(dir.read("pluvo.dat"), old_curve);
  EXPECT_EQ(dir.read("hietograma_pluvo.dat"), old_hyetograph);
}

// ---- Fatal signals ----------------------------------------------------------

// The report of a fatal signal: its heading, then address-only frames.
void expect_signal_report(const std::string& err, const std::string& heading) {
  ASSERT_EQ(err.substr(0, heading.size()), heading) << err;
  std::size_t at = heading.size();
  int frame = 0;
  while (at < err.size()) {
    const std::size_t end = err.find('\n', at);
    ASSERT_NE(end, std::string::npos) << "a frame line without its line feed";
    const std::string line = err.substr(at, end - at);
    const std::string number = "#" + std::to_string(frame++) + "  0x";
    ASSERT_EQ(line.substr(0, number.size()), number) << line;
    EXPECT_EQ(line.find_first_not_of("0123456789abcdef", number.size()), std::string::npos) << line;
    at = end + 1;
  }
  EXPECT_GT(frame, 0);
}

struct SignalCase {
  int signal;
  const char* heading;  // name and description
};

const SignalCase fatal_signals[] = {
    {SIGSEGV, "SIGSEGV: Segmentation fault - invalid memory reference"},
    {SIGQUIT, "SIGQUIT: Terminal quit signal"},
    {SIGILL, "SIGILL: Illegal instruction"},
    {SIGABRT, "SIGABRT: Process abort signal"},
    {SIGFPE, "SIGFPE: Floating-point exception - erroneous arithmetic operation"},
    {SIGBUS, "SIGBUS: Access to an undefined portion of a memory object"},
    {SIGSYS, "SIGSYS: Bad system call"},
    {SIGTRAP, "SIGTRAP: Trace/breakpoint trap"},
};

TEST(Faults, FatalSignalWhileWaitingForInput) {
  for (const SignalCase& c : fatal_signals) {
    SCOPED_TRACE(c.heading);
    RunDirectory dir;
    put_old_files(dir);
    e2e::RunOptions options;
    options.signal = c.signal;
    options.signal_after = "Intervalo de tempo em minutos\r\n";
    options.in_child = no_core_files;
    RunResult run = e2e::run_pluvo(dir, "0\n120 0 0 0\n10\n60\n", options);
    EXPECT_FALSE(run.exited);
    EXPECT_EQ(run.signal, c.signal);
    expect_signal_report(run.err, std::string("\nProgram received signal ") + c.heading +
                                      ".\n\nBacktrace for this error:\n");
    EXPECT_EQ(run.out, e2e::dialogue_until_interval(true));
    EXPECT_EQ(dir.read("pluvo.dat"), old_curve);
    EXPECT_EQ(dir.read("hietograma_pluvo.dat"), old_hyetograph);
  }
}

TEST(Faults, FatalSignalAtTheFinalPromptFindsTheFilesComplete) {
  RunDirectory dir;
  put_old_files(dir);
  e2e::RunOptions options;
  options.signal = SIGQUIT;
  options.signal_after = "insira um valor qualquer para finalizar\r\n";
  options.in_child = no_core_files;
  RunResult run = e2e::run_pluvo(dir, "0\n120 0 0 0\n10\n60\n10\n", options);
  EXPECT_EQ(run.signal, SIGQUIT);
  expect_signal_report(
      run.err,
      "\nProgram received signal SIGQUIT: Terminal quit signal.\n\nBacktrace for this error:\n");
  EXPECT_EQ(dir.read("pluvo.dat"), worked_curve);
  EXPECT_EQ(dir.read("hietograma_pluvo.dat"), worked_hyetograph);
}

TEST(Faults, InterruptAndTerminationSignalsHaveNoHandler) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    RunDirectory dir;
    put_old_files(dir);
    e2e::RunOptions options;
    options.signal = signal;
    options.signal_after = "informe o tempo de retorno (anos)\r\n";
    RunResult run = e2e::run_pluvo(dir, "2\n", options);
    EXPECT_FALSE(run.exited);
    EXPECT_EQ(run.signal, signal);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(dir.read("pluvo.dat"), old_curve);
  }
}

// ---- Result files that cannot be written -------------------------------------

// A file-size limit stands for a disk that fills up. Its signal is left at
// the default disposition an ordinary shell gives: the program must not die
// of it in silence but report the failed write.
std::function<void()> file_size_limit(rlim_t bytes) {
  return [bytes] {
    std::signal(SIGXFSZ, SIG_DFL);
    struct rlimit limit = {bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  };
}

struct FileFault {
  const char* name;
  std::function<void(const RunDirectory&, e2e::RunOptions&)> arrange;
  std::string err_head;
  std::string curve;       // pluvo.dat afterwards
  std::string hyetograph;  // hietograma_pluvo.dat afterwards
};

TEST(Faults, ResultFileFaultsNeverLeaveOldBytesBehindNewOnes) {
  const FileFault cases[] = {
      {"the second file on a full device",
       [](const RunDirectory& dir, e2e::RunOptions&) {
         ::unlink(dir.file("hietograma_pluvo.dat").c_str());
         ::symlink("/dev/full", dir.file("hietograma_pluvo.dat").c_str());
       },
       e2e::io_report_head(123, 10, "hietograma_pluvo.dat", "No space left on device"),
       worked_curve, ""},
      {"a directory in the way of the second file",
       [](const RunDirectory& dir, e2e::RunOptions&) {
         ::unlink(dir.file("hietograma_pluvo.dat").c_str());
         ::mkdir(dir.file("hietograma_pluvo.dat").c_str(), 0755);
       },
       e2e::io_report_head(120, 10, "", "Cannot open file 'hietograma_pluvo.dat': Is a directory"),
       worked_curve, ""},
      {"the second file read-only",
       [](const RunDirectory& dir, e2e::RunOptions& o) {
         ::chmod(dir.path().c_str(), 0777);
         ::chmod(dir.file("pluvo.dat").c_str(), 0666);
         ::chmod(dir.file("hietograma_pluvo.dat").c_str(), 0444);
         o.as_nobody = true;
       },
       e2e::io_report_head(123, 10, "hietograma_pluvo.dat", "Cannot write to file opened for READ"),
       worked_curve, old_hyetograph},
      // Both files are cut at their first record; the limit then stops the
      // write-out at disconnect, and the end of the run writes what fits of
      // pluvo.dat and names it too.
      {"the disk fills up after the first records",
       [](const RunDirectory&, e2e::RunOptions& o) { o.in_child = file_size_limit(100); },
       e2e::io_report_head(126, 10, "hietograma_pluvo.dat", "File too large") +
           e2e::io_report_head(117, 11, "pluvo.dat", "File too large"),
       worked_curve.substr(0, 100), worked_hyetograph.substr(0, 100)},
      // May be written but not read: the third way of opening.
      {"both files write-only",
       [](const RunDirectory& dir, e2e::RunOptions& o) {
         ::chmod(dir.path().c_str(), 0777);
         ::chmod(dir.file("pluvo.dat").c_str(), 0222);
         ::chmod(dir.file("hietograma_pluvo.dat").c_str(), 0222);
         o.as_nobody = true;
       },
       "", worked_curve, worked_hyetograph},
  };
  for (const FileFault& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory dir;
    put_old_files(dir);
    e2e::RunOptions options;
    c.arrange(dir, options);
    RunResult run = e2e::run_pluvo(dir, worked_input, options);
    if (c.err_head.empty()) {
      EXPECT_EQ(run.exit_status, 0);
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_EQ(run.exit_status, 2);
      EXPECT_TRUE(e2e::is_report(run.err, c.err_head)) << run.err;
      EXPECT_EQ(run.out, e2e::dialogue_until_interval(true));
    }
    EXPECT_EQ(dir.read("pluvo.dat"), c.curve);
    struct stat status;
    if (::lstat(dir.file("hietograma_pluvo.dat").c_str(), &status) == 0 &&
        S_ISREG(status.st_mode)) {
      EXPECT_EQ(dir.read("hietograma_pluvo.dat"), c.hyetograph);
    }
  }
}

TEST(Faults, FileSizeLimitIsReportedNotFatal) {
  // 1001 rows: the first write-out of pluvo.dat passes the limit.
  RunDirectory dir;
  e2e::RunOptions options;
  options.in_child = file_size_limit(1000);
  RunResult run = e2e::run_pluvo(dir, "0\n120 0 0 0\n10\n1000\n1\n0\n", options);
  EXPECT_TRUE(run.exited) << "signal " << run.signal;
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_TRUE(e2e::is_report(run.err, e2e::io_report_head(117, 11, "pluvo.dat", "File too large")))
      << run.err;
  EXPECT_EQ(run.out, e2e::dialogue_until_interval(true));
  EXPECT_EQ(dir.read("pluvo.dat").size(), 1000u);
  EXPECT_FALSE(dir.exists("hietograma_pluvo.dat"));
}

// A file-size limit at every place of the writing: no file is left shorter
// than its records without a report that names it, each failure is the
// write's own error at the line of the statement whose records it held, and
// a file the limit does not reach is complete. 513 rows: 27702 bytes a file,
// written out in pieces of 4104 bytes while the rows are written, the last
// 3078 bytes at each file's close (hietograma_pluvo.dat first).
TEST(Faults, FileSizeLimitNeverLeavesAFileShortWithoutAWord) {
  const std::string input = "0\n120 0 0 0\n10\n60\n0.1171875\n0\n";
  const RunDirectory reference_dir;
  const RunResult reference = e2e::run_pluvo(reference_dir, input);
  ASSERT_EQ(reference.exit_status, 0);
  const std::string curve = reference_dir.read("pluvo.dat");
  const std::string hyetograph = reference_dir.read("hietograma_pluvo.dat");
  ASSERT_EQ(curve.size(), 27702u);
  ASSERT_EQ(hyetograph.size(), 27702u);

  const std::string curve_full = e2e::io_report_head(117, 11, "pluvo.dat", "File too large");
  const std::string hyetograph_full_at_close =
      e2e::io_report_head(126, 10, "hietograma_pluvo.dat", "File too large");
  struct Case {
    const char* name;
    rlim_t limit;
    std::string err_head;  // empty: no report, exit 0
    bool hyetograph_exists;
  };
  const Case cases[] = {
      {"inside the first record", 30, curve_full, false},
      {"mid-table, in a write-out of the rows", 10000, curve_full, false},
      {"on the edge of a write-out of the rows", 4104, curve_full, false},
      // Both files reach the limit in their last bytes: the second file at
      // its close, pluvo.dat when the end of the run writes it out.
      {"in the last bytes of both files", 26000, hyetograph_full_at_close + curve_full, true},
      {"one byte short of a whole file", 27701, hyetograph_full_at_close + curve_full, true},
      {"exactly a whole file", 27702, "", true},
      {"just past one file", 27703, "", true},
      {"just past both files together", 2 * 27702 + 1, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << ", limit " << c.limit);
    RunDirectory dir;
    e2e::RunOptions options;
    options.in_child = file_size_limit(c.limit);
    RunResult run = e2e::run_pluvo(dir, input, options);
    ASSERT_TRUE(run.exited) << "signal " << run.signal;
    const std::size_t kept = std::min<std::size_t>(c.limit, curve.size());
    if (c.err_head.empty()) {
      EXPECT_EQ(run.exit_status, 0);
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.out, reference.out);
    } else {
      EXPECT_EQ(run.exit_status, 2);
      EXPECT_TRUE(e2e::is_report(run.err, c.err_head)) << run.err;
      EXPECT_EQ(run.out, e2e::dialogue_until_interval(true));
    }
    EXPECT_EQ(dir.read("pluvo.dat"), curve.substr(0, kept));
    EXPECT_EQ(dir.exists("hietograma_pluvo.dat"), c.hyetograph_exists);
    if (c.hyetograph_exists) {
      EXPECT_EQ(dir.read("hietograma_pluvo.dat"), hyetograph.substr(0, kept));
    }
  }
}

// Standard output to a regular file is held until the end of the run; a
// limit that both result files fit but the dialogue does not leaves them
// complete and names standard output at its last statement.
TEST(Faults, FileSizeLimitPastTheResultFilesButNotTheConsole) {
  RunDirectory reference_dir;
  const RunResult reference = e2e::run_pluvo(reference_dir, worked_input);
  ASSERT_EQ(reference.exit_status, 0);
  ASSERT_GT(reference.out.size(), worked_curve.size() + 1);
  RunDirectory dir;
  e2e::RunOptions options;
  options.stdout_to_file = true;
  options.in_child = file_size_limit(worked_curve.size() + 1);
  RunResult run = e2e::run_pluvo(dir, worked_input, options);
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_TRUE(e2e::is_report(run.err, e2e::io_report_head(138, 6, "stdout", "File too large")))
      << run.err;
  EXPECT_EQ(run.out, reference.out.substr(0, worked_curve.size() + 1));
  EXPECT_EQ(dir.read("pluvo.dat"), worked_curve);
  EXPECT_EQ(dir.read("hietograma_pluvo.dat"), worked_hyetograph);
}

TEST(Faults, FailedCutOfTheFirstRecordIsReported) {
  // Fewer bytes may be written than one record holds: the write-out before
  // the cut fails, the file keeps what was written in front of its old
  // bytes, and the run says so instead of reporting the files created.
  RunDirectory dir;
  put_old_files(dir);
  e2e::RunOptions options;
  options.in_child = file_size_limit(20);
  RunResult run = e2e::run_pluvo(dir, worked_input, options);
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_TRUE(e2e::is_report(run.err, e2e::io_report_head(117, 11, "pluvo.dat", "File too large")))
      << run.err;
  EXPECT_EQ(run.out, e2e::dialogue_until_interval(true));
  EXPECT_EQ(dir.read("pluvo.dat").substr(0, 20), worked_curve.substr(0, 20));
  EXPECT_EQ(dir.read("hietograma_pluvo.dat"), old_hyetograph);
}

// pluvo under strace, with `strace_options` before it; leaks are not looked
// for under the tracer, which the leak checker cannot run beside.
RunResult run_traced(const RunDirectory& dir, std::vector<std::string> strace_options) {
  std::vector<std::string> line = {"-f", "-E", "ASAN_OPTIONS=detect_leaks=0"};
  line.insert(line.end(), strace_options.begin(), strace_options.end());
  line.push_back(PLUVO_EXECUTABLE);
  return support::run_program("strace", line, dir.path(), worked_input);
}

std::string strace_missing() {
  RunDirectory dir;
  RunResult run = support::run_program("strace", {"-o", "/dev/null", "true"}, dir.path(), "");
  return run.exit_status == 0 ? "" : "needs strace, able to trace a child";
}

// The numbers, counted from 1 among the run's closes, of the closes of the
// descriptors opened on `names`, in the order of `names`.
std::vector<int> close_numbers(const std::vector<std::string>& names) {
  RunDirectory dir;
  RunDirectory logs;
  run_traced(dir, {"-o", logs.file("log"), "-e", "trace=openat,open,close"});
  std::istringstream log(logs.read("log"));
  std::vector<std::string> descriptors(names.size());
  std::vector<int> numbers(names.size(), 0);
  int closes = 0;
  for (std::string entry; std::getline(log, entry);) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (entry.find("\"" + names[i] + "\"") != std::string::npos) {
        descriptors[i] = entry.substr(entry.rfind(' ') + 1);
      }
    }
    if (entry.find(" close(") == std::string::npos) continue;
    ++closes;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (numbers[i] == 0 && !descriptors[i].empty() &&
          entry.find(" close(" + descriptors[i] + ")") != std::string::npos) {
        numbers[i] = closes;
      }
    }
  }
  return numbers;
}

// A close that fails (the last bytes refused by a network file system or a
// full quota) is the disconnect's failure, reported as a write-out's: the
// result files are left as they are, here complete, for every byte was
// handed over before. strace makes the closes fail.
TEST(Faults, FailedCloseAtTheDisconnectIsReported) {
  REQUIRE_TOOL(strace_missing());
  const std::vector<int> number = close_numbers({"hietograma_pluvo.dat", "pluvo.dat"});
  ASSERT_GT(number[0], 0);
  ASSERT_GT(number[1], number[0]);
  struct Case {
    const char* name;
    std::string when;
    std::string err_head;
  };
  const Case cases[] = {
      // The run stops at the first; the end of the run names the other at
      // its last statement, as for a failed write-out.
      {"every close from the second file's", std::to_string(number[0]) + "+",
       e2e::io_report_head(126, 10, "hietograma_pluvo.dat", "Input/output error") +
           e2e::io_report_head(117, 11, "pluvo.dat", "Input/output error")},
      {"the first file's only", std::to_string(number[1]),
       e2e::io_report_head(127, 11, "pluvo.dat", "Input/output error")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory dir;
    put_old_files(dir);
    RunResult run = run_traced(dir, {"-o", "/dev/null", "-e", "trace=close", "-e",
                                     "inject=close:error=EIO:when=" + c.when});
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_TRUE(e2e::is_report(run.err, c.err_head)) << run.err;
    EXPECT_EQ(run.out, e2e::dialogue_until_interval(true));
    EXPECT_EQ(dir.read("pluvo.dat"), worked_curve);
    EXPECT_EQ(dir.read("hietograma_pluvo.dat"), worked_hyetograph);
  }
}

}  // namespace
