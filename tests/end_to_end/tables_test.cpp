// The table builder's two failure reports, from the whole program.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <string>

#include "end_to_end/harness.h"

namespace {


const std::string trace_heading = "\nError termination. Backtrace:\n";

TEST(Tables, RowCountOverflowIsReportedBeforeAnyFile) {
  e2e::RunDirectory dir;
  e2e::RunResult run = e2e::run_pluvo(dir, "0\n120 0 0 0\n10\n2147483647\n1\n0\n");
  EXPECT_EQ(run.exit_status, 2);
  std::string head =
      "Runtime error: Integer overflow when calculating the amount of memory to allocate\n";
  EXPECT_EQ(run.err.substr(0, head.size() + trace_heading.size()), head + trace_heading) << run.err;
  EXPECT_FALSE(dir.exists("pluvo.dat"));
  EXPECT_FALSE(dir.exists("hietograma_pluvo.dat"));
}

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

}  // namespace
