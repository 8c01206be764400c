// The outputs under a signal, a planted name, a long name; input text that a
// terminal would act on; a standard error that is closed; an input that is
// not a regular file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "grafico_test/program_runner.h"
#include "support/require_tool.h"

namespace {

using grafico_test::Folder;
using grafico_test::record;

std::string table(int rows) {
  std::string bytes;
  for (int r = 0; r < rows; ++r) bytes += record(10.0 * r, 1.0 * r);
  return bytes;
}

void both(const Folder& f, const std::string& curve, const std::string& hyetograph) {
  f.write("pluvo.dat", curve);
  f.write("hietograma_pluvo.dat", hyetograph);
}

// Whether strace can trace a child here (a container may forbid ptrace).
bool strace_works() {
  if (!grafico_test::have_command("strace")) return false;
  Folder folder;
  return grafico_test::run(folder, "strace", {"-o", "/dev/null", "true"}).status == 0;
}

// A signal that comes as the outputs are put in place, sent by strace at the
// first or the second rename: the run ends by it, and both outputs are as
// they were before, with nothing left beside them.
TEST(Reliability, ASignalWhileTheOutputsArePutInPlaceLeavesBothAsTheyWere) {
  if (!strace_works()) GTEST_SKIP() << "needs strace, able to trace a child";
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder).status, 0);
  folder.write("hietograma_pluvo.csv", "OLD sheet");
  folder.write("hietograma_pluvo.svg", "OLD figure");
  std::vector<std::string> before = folder.names();
  const char* calls = "rename,renameat,renameat2";
  // Every signal from outside the process whose default ends it.
  const std::pair<const char*, int> signals[] = {
      {"SIGINT", SIGINT},   {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP},   {"SIGQUIT", SIGQUIT},
      {"SIGUSR1", SIGUSR1}, {"SIGUSR2", SIGUSR2}, {"SIGALRM", SIGALRM}, {"SIGVTALRM", SIGVTALRM},
      {"SIGPROF", SIGPROF}, {"SIGXCPU", SIGXCPU}};
  for (auto [signal_name, number] : signals) {
    for (const char* when : {"1", "2"}) {
      SCOPED_TRACE(std::string(signal_name) + " at rename " + when);
      std::string inject =
          std::string("inject=") + calls + ":signal=" + signal_name + ":when=" + when;
      // Quit and the CPU-time limit would leave a core file in the folder.
      grafico_test::Result result = grafico_test::run(
          folder, "sh",
          {"-c", "ulimit -c 0; exec \"$@\"", "sh", "strace", "-o", "/dev/null", "-e",
           std::string("trace=") + calls, "-e", inject, PLUVO_GRAFICO_EXECUTABLE, "--csv"});
      // strace ends by the signal that ended the program.
      EXPECT_TRUE(result.signal == number || result.status == 128 + number)
          << "status " << result.status << ", signal " << result.signal;
      EXPECT_EQ(result.err, "");
      EXPECT_EQ(folder.names(), before);
      EXPECT_EQ(folder.read("hietograma_pluvo.csv"), "OLD sheet");
      EXPECT_EQ(folder.read("hietograma_pluvo.svg"), "OLD figure");
    }
  }
  // Untraced, the same run puts both in place.
  grafico_test::Result untraced = grafico_test::run_grafico(folder, {"--csv"});
  ASSERT_EQ(untraced.status, 0) << untraced.err;
  EXPECT_NE(folder.read("hietograma_pluvo.csv"), "OLD sheet");
  EXPECT_NE(folder.read("hietograma_pluvo.svg"), "OLD figure");
}

const char* const all_outputs[] = {"hietograma_pluvo.csv", "hietograma_pluvo.svg",
                                   "hietograma_pluvo.html", "hietograma_pluvo_swmm.txt"};

// Each output's old content is its own name: a replaced one shows.
void old_outputs(const Folder& folder) {
  for (const char* name : all_outputs) folder.write(name, std::string("OLD ") + name);
}

grafico_test::Result traced(const Folder& folder, const std::string& trace,
                            const std::string& inject, std::vector<std::string> arguments) {
  // Leaks are not looked for under the tracer, which the leak checker
  // cannot run beside.
  std::vector<std::string> line = {"-f",
                                   "-E",
                                   "ASAN_OPTIONS=detect_leaks=0",
                                   "-o",
                                   "/dev/null",
                                   "-e",
                                   "trace=" + trace,
                                   "-e",
                                   "inject=" + inject,
                                   PLUVO_GRAFICO_EXECUTABLE};
  line.insert(line.end(), arguments.begin(), arguments.end());
  return grafico_test::run(folder, "strace", line);
}

// How many closes a run makes before it creates its first temporary, as
// strace saw them.
int closes_before_first_temporary(const Folder& folder, const std::vector<std::string>& arguments) {
  Folder logs;
  std::vector<std::string> line = {"-f",
                                   "-E",
                                   "ASAN_OPTIONS=detect_leaks=0",
                                   "-o",
                                   logs.file("log"),
                                   "-e",
                                   "trace=openat,open,close",
                                   PLUVO_GRAFICO_EXECUTABLE};
  line.insert(line.end(), arguments.begin(), arguments.end());
  grafico_test::run(folder, "strace", line);
  std::istringstream log(logs.read("log"));
  int closes = 0;
  for (std::string entry; std::getline(log, entry);) {
    if (entry.find(".tmp\"") != std::string::npos) break;
    if (entry.find(" close(") != std::string::npos) ++closes;
  }
  return closes;
}

// A failure that comes only when a temporary is handed to its device or
// closed (a full quota, a network file system) is a failed write: no old
// output is replaced and no temporary stays. The outputs are closed in the
// order csv, svg, html, swmm (program.cpp), so the fourth hand-over is the
// SWMM block's; every close failing names the first output closed.
TEST(Reliability, AFailedHandOverOrCloseReplacesNothing) {
  REQUIRE_TOOL(strace_works() ? "" : "needs strace, able to trace a child");
  struct Case {
    const char* call;
    const char* inject;
    const char* named;
  };
  const Case cases[] = {
      {"fsync", "fsync:error=EIO:when=1", "hietograma_pluvo.csv"},
      {"fsync", "fsync:error=EIO:when=4", "hietograma_pluvo_swmm.txt"},
      {"close", "close:error=EIO:when=%+", "hietograma_pluvo.csv"},
      {"close", "close:error=EDQUOT:when=%+", "hietograma_pluvo.csv"},
  };
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder).status, 0);
  const std::vector<std::string> arguments = {"--csv", "--swmm", "--relatorio"};
  // The loader's own closes come first, and must succeed: the closes fail
  // from the first one after the first temporary is created.
  const std::string first = std::to_string(closes_before_first_temporary(folder, arguments) + 1);
  old_outputs(folder);
  std::vector<std::string> before = folder.names();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inject);
    std::string inject = c.inject;
    if (std::size_t mark = inject.find('%'); mark != std::string::npos) {
      inject.replace(mark, 1, first);
    }
    grafico_test::Result result = traced(folder, c.call, inject, arguments);
    EXPECT_EQ(result.status, 1);
    const std::string reason = std::string(c.inject).find("EIO") != std::string::npos
                                   ? "erro de entrada e saída"
                                   : "a cota de disco foi excedida";
    EXPECT_EQ(result.err, std::string("pluvo-grafico: não foi possível gravar '") + c.named +
                              "': " + reason + "\n");
    EXPECT_EQ(folder.names(), before);
    for (const char* name : all_outputs) {
      EXPECT_TRUE(folder.read(name) == std::string("OLD ") + name) << name << " replaced";
    }
  }
}

// The old file a message says is kept for `name`, read from a line
// "não foi possível repor '<name>': <reason>; ele é o novo, e o anterior está
// em '<kept>'"; empty when no line says so.
std::string kept_for(const std::string& err, const std::string& name) {
  const std::string head = "pluvo-grafico: não foi possível repor '" + name + "': ";
  const std::string marker = "ele é o novo, e o anterior está em '";
  std::size_t line = err.find(head);
  if (line == std::string::npos) return "";
  std::size_t end_of_line = err.find('\n', line);
  std::size_t kept = err.find(marker, line);
  if (kept == std::string::npos || kept > end_of_line) return "";
  kept += marker.size();
  return err.substr(kept, err.find('\'', kept) - kept);
}

// Putting back fails too (every rename from one on fails, strace says with
// EXDEV): the run says which outputs are new, which as before, and where
// each old one is kept, and keeps it there. The outputs are put in place in
// the order csv, svg, swmm, html (program.cpp). With a signal that comes
// meanwhile, the same is told before the signal ends the run.
TEST(Reliability, AFailedPutBackSaysWhatIsNewAndWhereTheOldIsKept) {
  REQUIRE_TOOL(strace_works() ? "" : "needs strace, able to trace a child");
  struct Case {
    const char* name;
    const char* inject;
    std::vector<std::string> fresh;  // the outputs left new
    std::string first_line;
    std::string last_lines;
    int signal;
  };
  const Case cases[] = {
      {"the fourth rename fails",
       "rename,renameat,renameat2:error=EXDEV:when=4+",
       {"hietograma_pluvo.csv", "hietograma_pluvo.svg", "hietograma_pluvo_swmm.txt"},
       "não foi possível gravar 'hietograma_pluvo.html': o destino está em outro dispositivo",
       "novos: 'hietograma_pluvo.csv', 'hietograma_pluvo.svg', 'hietograma_pluvo_swmm.txt'\n"
       "pluvo-grafico: como antes: 'hietograma_pluvo.html'\n",
       0},
      {"the second rename fails as a signal comes",
       "rename,renameat,renameat2:error=EXDEV:signal=SIGTERM:when=2+",
       {"hietograma_pluvo.csv"},
       "não foi possível gravar 'hietograma_pluvo.svg': o destino está em outro dispositivo",
       "novos: 'hietograma_pluvo.csv'\npluvo-grafico: como antes: 'hietograma_pluvo.svg', "
       "'hietograma_pluvo_swmm.txt', 'hietograma_pluvo.html'\n",
       SIGTERM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    ASSERT_EQ(grafico_test::run_pluvo(folder).status, 0);
    old_outputs(folder);
    grafico_test::Result result =
        traced(folder, "rename,renameat,renameat2", c.inject, {"--csv", "--swmm", "--relatorio"});
    if (c.signal != 0) {
      EXPECT_TRUE(result.signal == c.signal || result.status == 128 + c.signal)
          << "status " << result.status << ", signal " << result.signal;
    } else {
      EXPECT_EQ(result.status, 1);
    }
    EXPECT_EQ(result.err.rfind("pluvo-grafico: " + c.first_line + "\n", 0), 0u) << result.err;
    const std::string tail = "pluvo-grafico: " + c.last_lines;
    EXPECT_TRUE(result.err.size() > tail.size() &&
                result.err.compare(result.err.size() - tail.size(), tail.size(), tail) == 0)
        << result.err;
    std::vector<std::string> kept;
    for (const char* name : all_outputs) {
      SCOPED_TRACE(name);
      const bool fresh = std::find(c.fresh.begin(), c.fresh.end(), name) != c.fresh.end();
      const std::string old = std::string("OLD ") + name;
      EXPECT_EQ(folder.read(name) == old, !fresh);
      std::string keeper = kept_for(result.err, name);
      EXPECT_EQ(keeper.empty(), !fresh) << result.err;
      if (!keeper.empty()) {
        EXPECT_TRUE(folder.read(keeper) == old);
        kept.push_back(keeper);
      }
    }
    // Nothing else is left beside the outputs than the old files kept.
    std::vector<std::string> left = grafico_test::temporaries(folder);
    std::sort(kept.begin(), kept.end());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, kept);
  }
}

// The second rename fails for real: a file mounted over the figure (in a
// mount namespace of the run's own) cannot be replaced. The spreadsheet,
// already in place by then, is put back as it was.
TEST(Reliability, ASecondRenameThatFailsPutsTheFirstOutputBack) {
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder).status, 0);
  folder.write("hietograma_pluvo.csv", "OLD sheet");
  folder.write("hietograma_pluvo.svg", "OLD figure");
  folder.write("por_cima", "mounted");
  // $0 the program.
  const std::string script =
      "mount --bind por_cima hietograma_pluvo.svg || exit 99; "
      "\"$0\" -c; echo \"status $?\"; ls -A; cat hietograma_pluvo.csv; umount hietograma_pluvo.svg";
  grafico_test::Result result =
      grafico_test::run(folder, "unshare", {"-m", "sh", "-c", script, PLUVO_GRAFICO_EXECUTABLE});
  if (result.status != 0) {
    GTEST_SKIP() << "no mount namespace with a bind mount here (needs root): " << result.err;
  }
  EXPECT_EQ(result.out,
            "status 1\nhietograma_pluvo.csv\nhietograma_pluvo.dat\nhietograma_pluvo.svg\n"
            "pluvo.dat\npor_cima\nOLD sheet");
  EXPECT_EQ(
      result.err,
      "pluvo-grafico: não foi possível gravar 'hietograma_pluvo.svg': o recurso está ocupado\n");
  EXPECT_EQ(folder.read("hietograma_pluvo.svg"), "OLD figure");
}

// Results named at the limit of a file name (255 bytes): the temporaries'
// names are shorter, so they fit too.
TEST(Reliability, ANameThatFitsTheFolderIsAccepted) {
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder).status, 0);
  std::string base(251, 'n');
  grafico_test::Result result = grafico_test::run_grafico(folder, {"--csv", "--nome=" + base});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"hietograma_pluvo.dat", base + ".csv",
                                                      base + ".svg", "pluvo.dat"}));
}

struct QuotedCase {
  const char* name;
  std::function<void(const Folder&)> prepare;
  std::vector<std::string> arguments;
  std::string message;
};

const std::string hostile = "\x1b]0;PWNED\x07\x1b[2K\r";
const std::string hostile_shown = "\\x1b]0;PWNED\\x07\\x1b[2K\\x0d";

const QuotedCase quoted_cases[] = {
    {"a field of an input",
     [](const Folder& f) {
       std::string curve = table(7);
       curve.replace(54 * 2 + 1, hostile.size(), hostile);
       both(f, curve, table(7));
     },
     {},
     "a linha 3 de 'pluvo.dat' tem um primeiro número que não se lê: \"" + hostile_shown +
         std::string(25 - hostile.size() - 2, ' ') + "20\""},
    {"the name of an input",
     [](const Folder& f) { both(f, table(7), table(7)); },
     {"pluvo.dat", hostile + ".dat"},
     "o arquivo '" + hostile_shown + ".dat' não existe (rode o pluvo antes, ou indique o caminho)"},
    {"an extra operand, malformed UTF-8",
     [](const Folder& f) { both(f, table(7), table(7)); },
     {"a", "b", "c\xff\xc2\x9b"},
     "operando a mais: 'c\\xff\\xc2\\x9b' (no máximo CURVA e HIETOGRAMA)"
     "; veja 'pluvo-grafico --help'"},
};

TEST(Reliability, InputTextInAMessageHasItsControlBytesEscaped) {
  for (const QuotedCase& c : quoted_cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    c.prepare(folder);
    grafico_test::Result result = grafico_test::run_grafico(folder, c.arguments);
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(result.err, "pluvo-grafico: " + c.message + "\n");
  }
}

// A standard error closed, or a pipe whose reader has gone: the message is
// lost, and the run ends with its own status, not killed by SIGPIPE.
TEST(Reliability, AClosedStandardErrorLeavesTheStatus) {
  Folder folder;
  folder.write("pluvo.dat", table(7));  // the hyetograph is missing
  grafico_test::Setup broken_pipe;
  broken_pipe.in_child = [] {
    int ends[2];
    if (::pipe(ends) != 0) ::_exit(99);
    ::close(ends[0]);
    ::dup2(ends[1], 2);
    ::close(ends[1]);
  };
  grafico_test::Setup closed;
  closed.in_child = [] { ::close(2); };
  for (const grafico_test::Setup* setup : {&broken_pipe, &closed}) {
    SCOPED_TRACE(setup == &closed ? "closed" : "a pipe with no reader");
    grafico_test::Result result = grafico_test::run_grafico(folder, {}, *setup);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.status, 1);
  }
}

// With every standard stream closed the files the program opens take their
// numbers: the run still ends with its status and the same outputs, its
// warning (a table that does not end at its duration) lost.
TEST(Reliability, ClosedStandardStreamsLeaveTheOutputsWhole) {
  Folder open_streams;
  Folder closed_streams;
  for (const Folder* folder : {&open_streams, &closed_streams}) {
    ASSERT_EQ(grafico_test::run_pluvo(*folder, "0\n120 0 0 0\n10\n60\n7\n0\n").status, 0);
  }
  grafico_test::Result normal = grafico_test::run_grafico(open_streams, {"--csv"});
  ASSERT_EQ(normal.status, 0);
  ASSERT_NE(normal.err, "");  // the warning
  grafico_test::Setup closed;
  closed.in_child = [] {
    ::close(0);
    ::close(1);
    ::close(2);
  };
  grafico_test::Result result = grafico_test::run_grafico(closed_streams, {"--csv"}, closed);
  EXPECT_EQ(result.status, 0);
  for (const char* name : {"hietograma_pluvo.csv", "hietograma_pluvo.svg"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(closed_streams.read(name), open_streams.read(name));
  }
  EXPECT_EQ(closed_streams.names(), open_streams.names());
}

// A temporary or a kept old file that cannot be removed (strace makes every
// removal fail) is named, and the run fails, though its outputs are new.
TEST(Reliability, AFileThatCannotBeRemovedIsNamedAndFailsTheRun) {
  REQUIRE_TOOL(strace_works() ? "" : "needs strace, able to trace a child");
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder).status, 0);
  old_outputs(folder);
  grafico_test::Result result =
      traced(folder, "unlink,unlinkat", "unlink,unlinkat:error=EPERM", {"--csv", "--swmm"});
  EXPECT_EQ(result.status, 1);
  std::vector<std::string> left = grafico_test::temporaries(folder);
  // The three old files kept, and the SWMM series' scratch file.
  EXPECT_EQ(left.size(), 4u);
  std::sort(left.begin(), left.end());
  std::vector<std::string> named;
  std::istringstream lines(result.err);
  const std::string head = "pluvo-grafico: não foi possível apagar o arquivo temporário '";
  const std::string tail = "': operação não permitida";
  for (std::string line; std::getline(lines, line);) {
    ASSERT_EQ(line.rfind(head, 0), 0u) << line;
    ASSERT_EQ(line.substr(line.size() - tail.size()), tail) << line;
    named.push_back(line.substr(head.size(), line.size() - head.size() - tail.size()));
  }
  std::sort(named.begin(), named.end());
  EXPECT_EQ(named, left);
  for (const char* name :
       {"hietograma_pluvo.csv", "hietograma_pluvo.svg", "hietograma_pluvo_swmm.txt"}) {
    EXPECT_FALSE(folder.read(name) == std::string("OLD ") + name) << name << " not replaced";
  }
}

// The system call a process is blocked in, as /proc tells it: its number,
// -1 while it runs, -2 when /proc does not tell.
long blocking_call(pid_t process) {
  std::ifstream file("/proc/" + std::to_string(process) + "/syscall");
  if (!file) return -2;
  std::string first;
  file >> first;
  if (first.empty()) return -2;
  if (first == "running") return -1;
  return std::strtol(first.c_str(), nullptr, 10);
}

// Two runs in one folder take turns at putting their outputs in place. While
// the folder's lock is held (here by the test), a run waits for it with its
// outputs written beside the old ones and none of these replaced; once the
// lock is let go it puts them in place.
TEST(Reliability, ARunWaitsForTheFolderWhileAnotherPutsItsOutputsInPlace) {
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder).status, 0);
  old_outputs(folder);
  // Not inherited: the run would hold the lock itself.
  int lock = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(folder.path().c_str()) != 0) ::_exit(126);
    int nothing = ::open("/dev/null", O_RDWR);
    for (int stream = 0; stream <= 2; ++stream) ::dup2(nothing, stream);
    ::execl(PLUVO_GRAFICO_EXECUTABLE, "pluvo-grafico", "--csv", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(child, 0);
  // Until the run waits for the lock, or ends without it.
  int status = 0;
  bool ended = false;
  long call = -1;
  while (!ended && call != SYS_flock && call != -2) {
    call = blocking_call(child);
    ended = ::waitpid(child, &status, WNOHANG) == child;
    std::this_thread::yield();
  }
  if (call == -2 && !ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    GTEST_SKIP() << "/proc does not tell the call a process waits in";
  }
  ASSERT_FALSE(ended) << "the run ended while another held the folder";
  EXPECT_EQ(grafico_test::temporaries(folder).size(), 2u);
  for (const char* name : {"hietograma_pluvo.csv", "hietograma_pluvo.svg"}) {
    EXPECT_TRUE(folder.read(name) == std::string("OLD ") + name) << name << " replaced";
  }
  ::close(lock);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(grafico_test::temporaries(folder).empty());
  for (const char* name : {"hietograma_pluvo.csv", "hietograma_pluvo.svg"}) {
    EXPECT_FALSE(folder.read(name) == std::string("OLD ") + name) << name << " not replaced";
  }
}

// The help and the version into a full device: lost text is a failed
// write, said on standard error with status 1 (as coreutils do).
TEST(Reliability, HelpAndVersionThatCannotBeWrittenFail) {
  grafico_test::Setup full;
  full.in_child = [] {
    int device = ::open("/dev/full", O_WRONLY);
    if (device < 0) ::_exit(99);
    ::dup2(device, 1);
    ::close(device);
  };
  const std::pair<const char*, const char*> cases[] = {
      {"--help", "a ajuda"}, {"-h", "a ajuda"}, {"--version", "a versão"}, {"-V", "a versão"}};
  for (auto [option, what] : cases) {
    SCOPED_TRACE(option);
    Folder folder;
    grafico_test::Result result = grafico_test::run_grafico(folder, {option}, full);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, std::string("pluvo-grafico: não foi possível escrever ") + what +
                              ": não há espaço no disco\n");
    // Where the text can go, it goes, with status 0.
    grafico_test::Result shown = grafico_test::run_grafico(folder, {option});
    EXPECT_EQ(shown.status, 0);
    EXPECT_NE(shown.out, "");
  }
}

// A named pipe with no writer given as an input: said at once, never opened.
TEST(Reliability, AnInputThatIsNotARegularFileIsToldBeforeItIsOpened) {
  Folder folder;
  folder.write("hietograma_pluvo.dat", table(7));
  ASSERT_EQ(::mkfifo(folder.file("pluvo.dat").c_str(), 0600), 0);
  grafico_test::Result result = grafico_test::run_grafico(folder);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "pluvo-grafico: 'pluvo.dat' não é um arquivo comum\n");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"hietograma_pluvo.dat", "pluvo.dat"}));
}

}  // namespace
