// The two result files on disk: content, replacement and failures.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "end_to_end/harness.h"

namespace {

using e2e::RunDirectory;
using e2e::RunResult;
using e2e::worked_curve;
using e2e::worked_hyetograph;
using e2e::worked_input;
namespace fs = std::filesystem;

TEST(ResultFiles, WorkedExampleByteForByte) {
  RunDirectory dir;
  RunResult run = e2e::run_pluvo(dir, worked_input);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(dir.read("pluvo.dat"), worked_curve);
  EXPECT_EQ(dir.read("hietograma_pluvo.dat"), worked_hyetograph);
}

TEST(ResultFiles, ExistingContentIsReplaced) {
  const std::string old_contents[] = {std::string(5000, 'x'), "short\n", ""};
  for (const std::string& old : old_contents) {
    SCOPED_TRACE(old.size());
    RunDirectory dir;
    dir.write("pluvo.dat", old);
    dir.write("hietograma_pluvo.dat", old);
    RunResult run = e2e::run_pluvo(dir, worked_input);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(dir.read("pluvo.dat"), worked_curve);
    EXPECT_EQ(dir.read("hietograma_pluvo.dat"), worked_hyetograph);
  }
}

// A storm with no time step has no row, yet neither file may keep an earlier
// run's rows under the new results: each is rewritten, empty.
TEST(ResultFiles, NoRowsLeavesBothFilesEmpty) {
  const char* const inputs[] = {
      "0\n120 0 0 0\n10\n60\n0\n0\n",        // an interval of 0: infinitely many steps
      "0\n120 0 0 0\n10\n60\n-10\n0\n",      // a negative step count
      "0\n120 0 0 0\n10\n60\nnan\n0\n",      // NaN
      "0\n120 0 0 0\n10\n-1e10\n1\n0\n",     // a step count below 32 bits
      "0\n120 0 0 0\n10\nnan\n1\n0\n",       // a NaN duration
      "0\n120 0 0 0\n10\n-60\n5e-324\n0\n",  // a quotient of -infinity
      "0\n120 0 0 0\n10\ninf\n1\n0\n",       // an infinite duration
  };
  const std::string old_contents[] = {std::string(5000, 'x'), "old curve\n", ""};
  for (const char* input : inputs) {
    for (const std::string& old : old_contents) {
      SCOPED_TRACE(testing::Message() << input << " over " << old.size() << " old bytes");
      RunDirectory dir;
      dir.write("pluvo.dat", old);
      dir.write("hietograma_pluvo.dat", old + old);
      RunResult run = e2e::run_pluvo(dir, input);
      EXPECT_EQ(run.exit_status, 0);
      EXPECT_EQ(run.err, "");
      EXPECT_NE(run.out.find("foram criados"), std::string::npos);
      EXPECT_EQ(dir.read("pluvo.dat"), "");
      EXPECT_EQ(dir.read("hietograma_pluvo.dat"), "");
    }
    SCOPED_TRACE(input);
    RunDirectory dir;
    RunResult run = e2e::run_pluvo(dir, input);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(dir.exists("pluvo.dat"));
    EXPECT_EQ(dir.read("pluvo.dat"), "");
    EXPECT_EQ(dir.read("hietograma_pluvo.dat"), "");
  }
}

TEST(ResultFiles, SingleRowAndZeroDuration) {
  struct Case {
    const char* input;
    std::string curve;
    std::string hyetograph;
  };
  const std::string nan_field = std::string(22, ' ') + "NaN";
  const std::string zeros = "   0.0000000000000000        0.0000000000000000     \r\n";
  const Case cases[] = {
      // An interval more than twice the duration: zero steps, one row.
      {"0\n120 0 0 0\n10\n60\n200\n0\n", zeros, zeros},
      // Zero duration: 0/0 time fraction.
      {"0\n120 0 0 0\n10\n0\n10\n0\n", " " + nan_field + " " + nan_field + "\r\n",
       " " + nan_field + "   0.0000000000000000     \r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    RunDirectory dir;
    RunResult run = e2e::run_pluvo(dir, c.input);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(dir.read("pluvo.dat"), c.curve);
    EXPECT_EQ(dir.read("hietograma_pluvo.dat"), c.hyetograph);
  }
}

TEST(ResultFiles, LargeFilesAreComplete) {
  // 1001 rows: 54054 bytes a file, many holding-buffer write-outs.
  RunDirectory dir;
  RunResult run = e2e::run_pluvo(dir, "0\n120 0 0 0\n10\n1000\n1\n0\n");
  EXPECT_EQ(run.exit_status, 0);
  std::string curve = dir.read("pluvo.dat");
  ASSERT_EQ(curve.size(), 1001u * 54u);
  for (std::size_t row = 0; row < 1001; ++row) {
    ASSERT_EQ(curve.substr(row * 54 + 52, 2), "\r\n") << row;
  }
  EXPECT_EQ(curve.substr(1000 * 54), "   1.0000000000000000        1.0000000000000000     \r\n");
  EXPECT_EQ(dir.read("hietograma_pluvo.dat").size(), 1001u * 54u);
}

TEST(ResultFiles, FileNeverTakesAStandardDescriptor) {
  // With standard error closed, pluvo.dat would land on descriptor 2, and the
  // report of the failing second file would be written into it.
  RunDirectory dir;
  fs::create_directory(dir.file("hietograma_pluvo.dat"));
  e2e::RunOptions options;
  options.close_stderr = true;
  RunResult run = e2e::run_pluvo(dir, worked_input, options);
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(dir.read("pluvo.dat"), worked_curve);
}

#ifdef _WIN32
// Windows refuses to open a directory as a file with an access error.
const std::string directory_error = "Permission denied";
#else
const std::string directory_error = "Is a directory";
#endif

TEST(ResultFiles, DirectoryInTheWay) {
  {
    RunDirectory dir;
    fs::create_directory(dir.file("pluvo.dat"));
    RunResult run = e2e::run_pluvo(dir, worked_input);
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_TRUE(e2e::is_report(
        run.err,
        e2e::io_report_head(114, 11, "", "Cannot open file 'pluvo.dat': " + directory_error)))
        << run.err;
    EXPECT_FALSE(dir.exists("hietograma_pluvo.dat"));
  }
  {
    RunDirectory dir;
    fs::create_directory(dir.file("hietograma_pluvo.dat"));
    RunResult run = e2e::run_pluvo(dir, worked_input);
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_TRUE(e2e::is_report(
        run.err, e2e::io_report_head(
                     120, 10, "", "Cannot open file 'hietograma_pluvo.dat': " + directory_error)))
        << run.err;
    EXPECT_EQ(dir.read("pluvo.dat"), worked_curve);
    EXPECT_EQ(run.out.find("RESULTADO!"), std::string::npos);
  }
}

#ifndef _WIN32
// Windows has no device that is always full, nor a file-size limit to set on a child.
TEST(ResultFiles, FullDeviceIsReported) {
  RunDirectory dir;
  ASSERT_EQ(::symlink("/dev/full", dir.file("pluvo.dat").c_str()), 0);
  RunResult run = e2e::run_pluvo(dir, worked_input);
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_TRUE(
      e2e::is_report(run.err, e2e::io_report_head(117, 11, "pluvo.dat", "No space left on device")))
      << run.err;
  EXPECT_EQ(run.out.find("foram criados"), std::string::npos);
}

// A file-size limit makes write-outs of buffered bytes fail the way a full
// disk does. The signal it sends is left at its default, as an ordinary shell
// leaves it: the program itself must turn it into a reported EFBIG.
void limit_file_size_to_100_bytes() {
  std::signal(SIGXFSZ, SIG_DFL);
  struct rlimit limit = {100, 100};
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

TEST(ResultFiles, FailedWriteOutAtDisconnectIsReported) {
  RunDirectory dir;
  e2e::RunOptions options;
  options.in_child = limit_file_size_to_100_bytes;
  RunResult run = e2e::run_pluvo(dir, worked_input, options);
  EXPECT_EQ(run.exit_status, 2);
  // pluvo.dat, written out at the end of the run, meets the same limit.
  EXPECT_TRUE(e2e::is_report(
      run.err, e2e::io_report_head(126, 10, "hietograma_pluvo.dat", "File too large") +
                   e2e::io_report_head(117, 11, "pluvo.dat", "File too large")))
      << run.err;
  EXPECT_EQ(run.out.find("foram criados"), std::string::npos);
}

TEST(ResultFiles, FailedWriteOutOfTheConsoleAtTheEndIsReported) {
  // Standard output to a regular file is buffered; the dialogue reaches it
  // only at the end of the run, and there the limit stops it.
  RunDirectory dir;
  e2e::RunOptions options;
  options.stdout_to_file = true;
  options.in_child = limit_file_size_to_100_bytes;
  RunResult run = e2e::run_pluvo(dir, "0\n120 0 0 0\n10\n60\n-1\n0\n", options);
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_TRUE(e2e::is_report(run.err, e2e::io_report_head(138, 6, "stdout", "File too large")))
      << run.err;
}
#endif

// Permission bits do not stop root; the harness runs these as nobody. On
// Windows the bits set the read-only attribute, which binds every user.
constexpr fs::perms read_only{0444};

// Whether the attribute stops this process too; Wine run by root lets it write.
bool read_only_binds_here(const std::string& path) {
#ifdef _WIN32
  return !std::ofstream(path, std::ios::app);
#else
  (void)path;
  return true;
#endif
}

TEST(ResultFiles, ReadOnlyExistingFile) {
  {
    RunDirectory dir;
    fs::permissions(dir.path(), fs::perms::all);
    dir.write("pluvo.dat", "keep me\n");
    fs::permissions(dir.file("pluvo.dat"), read_only);
    if (!read_only_binds_here(dir.file("pluvo.dat")))
      GTEST_SKIP() << "this system does not enforce the read-only attribute (Wine run by root)";
    e2e::RunOptions options;
    options.as_nobody = true;
    RunResult run = e2e::run_pluvo(dir, worked_input, options);
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_TRUE(e2e::is_report(
        run.err, e2e::io_report_head(117, 11, "pluvo.dat", "Cannot write to file opened for READ")))
        << run.err;
    EXPECT_EQ(dir.read("pluvo.dat"), "keep me\n");
  }
  {
    // Without records to write, an empty read-only file has nothing to cut
    // and is no failure.
    RunDirectory dir;
    fs::permissions(dir.path(), fs::perms::all);
    dir.write("pluvo.dat", "");
    fs::permissions(dir.file("pluvo.dat"), read_only);
    e2e::RunOptions options;
    options.as_nobody = true;
    RunResult run = e2e::run_pluvo(dir, "0\n120 0 0 0\n10\n60\n-10\n0\n", options);
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(dir.read("pluvo.dat"), "");
  }
}

// With no row, a read-only file that had content fails where its rows would
// have been written, as its first row would have: its old rows must not pass
// for the new storm.
TEST(ResultFiles, NoRowsOverAReadOnlyFileWithContent) {
  struct Case {
    const char* read_only_name;
    std::string err_head;
    std::string curve_after;
  };
  const Case cases[] = {
      {"pluvo.dat",
       e2e::io_report_head(117, 11, "pluvo.dat", "Cannot write to file opened for READ"),
       "keep me\n"},
      {"hietograma_pluvo.dat",
       e2e::io_report_head(123, 10, "hietograma_pluvo.dat", "Cannot write to file opened for READ"),
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.read_only_name);
    RunDirectory dir;
    fs::permissions(dir.path(), fs::perms::all);
    dir.write("pluvo.dat", "keep me\n");
    dir.write("hietograma_pluvo.dat", "keep me\n");
    fs::permissions(dir.file("pluvo.dat"), fs::perms{0666});
    fs::permissions(dir.file("hietograma_pluvo.dat"), fs::perms{0666});
    fs::permissions(dir.file(c.read_only_name), read_only);
    if (!read_only_binds_here(dir.file(c.read_only_name)))
      GTEST_SKIP() << "this system does not enforce the read-only attribute (Wine run by root)";
    e2e::RunOptions options;
    options.as_nobody = true;
    RunResult run = e2e::run_pluvo(dir, "0\n120 0 0 0\n10\n60\n-10\n0\n", options);
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_TRUE(e2e::is_report(run.err, c.err_head)) << run.err;
    EXPECT_EQ(run.out, e2e::dialogue_until_interval(true));
    EXPECT_EQ(dir.read("pluvo.dat"), c.curve_after);
    EXPECT_EQ(dir.read(c.read_only_name), "keep me\n");
  }
}

#ifndef _WIN32
TEST(ResultFiles, NoRowsLeavesADeviceAsItIs) {
  RunDirectory dir;
  ASSERT_EQ(::symlink("/dev/null", dir.file("pluvo.dat").c_str()), 0);
  RunResult run = e2e::run_pluvo(dir, "0\n120 0 0 0\n10\n60\n-10\n0\n");
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(fs::read_symlink(dir.file("pluvo.dat")), "/dev/null");
}
#endif

TEST(ResultFiles, WorkingDirectoryWhereNothingMayBeCreated) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows ignores a directory's permission bits; only its access lists bind";
#endif
  RunDirectory dir;
  fs::permissions(dir.path(), fs::perms{0555});
  e2e::RunOptions options;
  options.as_nobody = true;
  RunResult run = e2e::run_pluvo(dir, worked_input, options);
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_TRUE(e2e::is_report(
      run.err, e2e::io_report_head(114, 11, "", "Cannot open file 'pluvo.dat': Permission denied")))
      << run.err;
}

}  // namespace
