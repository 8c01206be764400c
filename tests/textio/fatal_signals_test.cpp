// The fatal-signal report, from a child that raises each signal that every
// platform offers; the POSIX-only ones are sent to the whole program end to end.
#include "textio/fatal_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "support/regex.h"

namespace {

struct SignalCase {
  int number;
  const char* name;
  const char* description;
};

const SignalCase signal_cases[] = {
    {SIGSEGV, "SIGSEGV", "Segmentation fault - invalid memory reference"},
    {SIGILL, "SIGILL", "Illegal instruction"},
    {SIGFPE, "SIGFPE", "Floating-point exception - erroneous arithmetic operation"},
    {SIGABRT, "SIGABRT", "Process abort signal"},
};

// The default action of the signal raised again: death by it on POSIX; the
// Windows runtime ends the process with exit status 3 instead.
#ifdef _WIN32
auto died_by_default_action(int) { return ::testing::ExitedWithCode(3); }
#else
auto died_by_default_action(int signal_number) { return ::testing::KilledBySignal(signal_number); }
#endif

TEST(FatalSignalsDeathTest, ReportThenDefaultAction) {
  for (const SignalCase& c : signal_cases) {
    SCOPED_TRACE(c.name);
    const std::string head =
        support::escape_regex(std::string("\nProgram received signal ") + c.name + ": " +
                              c.description + ".\n\nBacktrace for this error:\n#0  0x");
    EXPECT_EXIT(
        {
          textio::install_fatal_signal_reports();
          std::raise(c.number);
        },
        died_by_default_action(c.number), head);
  }
}

}  // namespace
