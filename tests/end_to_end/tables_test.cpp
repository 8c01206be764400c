// The table builder's two failure reports, from the whole program.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "end_to_end/harness.h"

namespace {


const std::string trace_heading = "\nError termination. Backtrace:\n";

// Every step count that the 32-bit count cannot hold, however far beyond it
// (a quotient of finite answers that overflows to infinity too), gets the
// overflow report; no table is created, no file touched.
TEST(Tables, RowCountOverflowIsReportedBeforeAnyFile) {
  struct Case {
    const char* duration_and_interval;
    const char* why;
  };
  const Case cases[] = {
      {"2147483647\n1\n", "the largest count, whose row count overflows"},
      {"2147483648\n1\n", "one above the largest count"},
      {"2147483647.5\n1\n", "a half above it, rounded up"},
      {"3e9\n1\n", "beyond 32 bits"},
      {"1e9\n1e-3\n", "a fine step over a long storm"},
      {"1.7e308\n1\n", "the far end of the reals"},
      {"-1e10\n-1\n", "two negatives"},
      // A quotient of two finite answers that overflows to infinity.
      {"60\n5e-324\n", "a subnormal interval"},
      {"1e300\n1e-300\n", "a huge storm in tiny steps"},
      {"1\n1e-320\n", "a minute in subnormal steps"},
      {"1e308\n1e-10\n", "the far end over a fine step"},
  };
  const std::string head =
      "Runtime error: Integer overflow when calculating the amount of memory to allocate\n";
  for (const Case& c : cases) {
    for (bool old_files : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.why << (old_files ? ", over old files" : ""));
      e2e::RunDirectory dir;
      if (old_files) {
        dir.write("pluvo.dat", "old curve\n");
        dir.write("hietograma_pluvo.dat", "old hyetograph\n");
      }
      e2e::RunResult run =
          e2e::run_pluvo(dir, std::string("0\n120 0 0 0\n10\n") + c.duration_and_interval + "0\n");
      EXPECT_TRUE(run.exited);
      EXPECT_EQ(run.exit_status, 2);
      EXPECT_EQ(run.err.substr(0, head.size() + trace_heading.size()), head + trace_heading)
          << run.err;
      EXPECT_EQ(run.out, e2e::dialogue_until_interval(true));
      if (old_files) {
        EXPECT_EQ(dir.read("pluvo.dat"), "old curve\n");
        EXPECT_EQ(dir.read("hietograma_pluvo.dat"), "old hyetograph\n");
      } else {
        EXPECT_FALSE(dir.exists("pluvo.dat"));
        EXPECT_FALSE(dir.exists("hietograma_pluvo.dat"));
      }
    }
  }
}

#ifdef __EMSCRIPTEN__
// A WebAssembly module counts in 32 bits and holds at most 4 GiB: a table
// past both is reported at once, with its whole byte count.
TEST(Tables, TablePastTheModulesMemoryIsReportedWithItsWholeSize) {
  e2e::RunDirectory dir;
  // 300000001 rows: 4800000016 bytes a table, past 2^32.
  e2e::RunResult run = e2e::run_pluvo(dir, "0\n120 0 0 0\n10\n300000000\n1\n0\n");
  EXPECT_EQ(run.exit_status, 1);
  std::string head = "In file 'pluvo', around line 56: Error allocating 4800000016 bytes: " +
                     std::string(std::strerror(ENOMEM)) + "\n";
  EXPECT_EQ(run.err.substr(0, head.size() + trace_heading.size()), head + trace_heading) << run.err;
  EXPECT_FALSE(dir.exists("pluvo.dat"));
}
#endif

TEST(Tables, StorageThatCannotBeObtainedIsReported) {
  if (e2e::sanitized) GTEST_SKIP() << "the sanitizer runtime cannot start under an address-space limit";
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no address-space limit to set on a child before it starts";
#else
  e2e::RunDirectory dir;
  e2e::RunOptions options;
  options.in_child = [] {
    struct rlimit limit = {512u << 20, 512u << 20};
    ::setrlimit(RLIMIT_AS, &limit);
  };
  // 100000001 rows: 1600000016 bytes a table, far beyond the limit.
  e2e::RunResult run = e2e::run_pluvo(dir, "0\n120 0 0 0\n10\n100000000\n1\n0\n", options);
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exit_status, 1);
  std::string head =
      "In file 'pluvo', around line 56: Error allocating 1600000016 bytes: Cannot allocate memory\n";
  EXPECT_EQ(run.err.substr(0, head.size() + trace_heading.size()), head + trace_heading) << run.err;
  EXPECT_FALSE(dir.exists("pluvo.dat"));
#endif
}

#ifndef _WIN32
// What this machine can provide now: MemAvailable plus SwapFree, in bytes;
// 0 when unknown.
std::uint64_t machine_memory() {
  std::ifstream meminfo("/proc/meminfo");
  std::string name;
  std::uint64_t kib = 0;
  std::string unit;
  std::uint64_t total = 0;
  while (meminfo >> name >> kib) {
    std::getline(meminfo, unit);
    if (name == "MemAvailable:" || name == "SwapFree:") total += kib * 1024;
  }
  return total;
}

// Each table alone fits the machine, so the system grants both requests; the
// two together do not, and filling them would end with the run killed after
// many seconds. The run must get the storage report at once instead.
TEST(Tables, TablesBeyondTheMachineAreReportedAtOnce) {
  if (e2e::sanitized)
    GTEST_SKIP() << "the sanitizer's allocator writes the shadow of the first table it grants";
  const std::uint64_t memory = machine_memory();
  if (memory == 0) GTEST_SKIP() << "this system does not tell its memory in /proc/meminfo";
  const std::uint64_t rows = memory / 16 * 6 / 10;  // each table 60 % of what is there
  if (rows > 2147483647) GTEST_SKIP() << "this machine has more memory than the largest tables need";
  e2e::RunDirectory dir;
  e2e::RunResult run = e2e::run_pluvo(
      dir, "0\n120 0 0 0\n10\n" + std::to_string(rows - 1) + "\n1\n0\n");
  EXPECT_TRUE(run.exited) << "signal " << run.signal;
  EXPECT_EQ(run.exit_status, 1);
  std::string head = "In file 'pluvo', around line 56: Error allocating " +
                     std::to_string(rows * 16) + " bytes: Cannot allocate memory\n";
  EXPECT_EQ(run.err.substr(0, head.size() + trace_heading.size()), head + trace_heading) << run.err;
  EXPECT_LT(run.peak_resident_kib, 256 * 1024) << "the tables were filled";
  EXPECT_FALSE(dir.exists("pluvo.dat"));
}
#endif

}  // namespace
