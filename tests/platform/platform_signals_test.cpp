// The signals that ask a process to end: held off, one that comes waits and
// is told; let through, it is handled and ends the process as it would.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/platform.h"

namespace {

int report_descriptor = -1;

void note_handled(int) {
  const char handled = 'H';
  [[maybe_unused]] ssize_t written = ::write(report_descriptor, &handled, 1);
}

void note(char mark) { [[maybe_unused]] ssize_t written = ::write(report_descriptor, &mark, 1); }

// In a child, which the signal ends: what it noted on the way, and how it
// ended.
struct ChildEnd {
  std::string notes;
  int signal = 0;
};

ChildEnd hold_raise_and_let_through(int signal_number) {
  int ends[2];
  EXPECT_EQ(::pipe(ends), 0);
  pid_t child = ::fork();
  if (child == 0) {
    // Quit and the CPU-time limit would leave a core file.
    struct rlimit no_core = {0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    ::close(ends[0]);
    report_descriptor = ends[1];
    platform::install_ending_signal_handlers(note_handled);
    note(platform::ending_signal_waiting() ? 'w' : '-');
    platform::hold_ending_signals();
    ::raise(signal_number);
    note(platform::ending_signal_waiting() ? 'W' : '-');
    platform::let_ending_signals_through();
    note('S');  // survived: the signal did not end it
    ::_exit(0);
  }
  ::close(ends[1]);
  ChildEnd end;
  char mark;
  while (::read(ends[0], &mark, 1) == 1) end.notes += mark;
  ::close(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  return end;
}

TEST(EndingSignals, OneThatComesWhileHeldWaitsThenIsHandledAndEndsTheProcess) {
  // Each signal whose default ends the process and that comes from outside
  // it: another process, a terminal, a timer or a limit.
  for (int signal_number :
       {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU}) {
    SCOPED_TRACE(signal_number);
    ChildEnd end = hold_raise_and_let_through(signal_number);
    // Nothing waiting before, the signal waiting while held and not handled
    // then, handled once let through, and the process ended by it.
    EXPECT_EQ(end.notes, "-WH");
    EXPECT_EQ(end.signal, signal_number);
  }
}

}  // namespace
#endif
