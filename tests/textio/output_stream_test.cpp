// The buffered and direct streams: when bytes reach the descriptor.
#include "textio/output_stream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/platform.h"
#include "support/scratch_file.h"

namespace {

// A scratch file whose size shows what the stream has written so far; the
// platform layer opens and sizes it the way the record layer's files are.
class OpenScratchFile {
 public:
  OpenScratchFile() {
    int error = 0;
    descriptor_ =
        platform::open_file(file_.path().c_str(), platform::OpenMode::read_write_create, error);
  }
  ~OpenScratchFile() { platform::close_descriptor(descriptor_); }
  int descriptor() const { return descriptor_; }
  long size() const { return static_cast<long>(platform::query_file(descriptor_).size); }

 private:
  support::ScratchFile file_{"pluvo-stream"};
  int descriptor_ = -1;
};

int hand_over(textio::OutputStream& stream, std::size_t size) {
  std::string bytes(size, 'r');
  return stream.hand_over(reinterpret_cast<const unsigned char*>(bytes.data()), size);
}

TEST(OutputStream, DirectStreamWritesEveryHandOver) {
  OpenScratchFile file;
  textio::OutputStream stream;
  stream.attach(file.descriptor(), false);
  ASSERT_EQ(hand_over(stream, 54), 0);
  EXPECT_EQ(file.size(), 54);
  ASSERT_EQ(hand_over(stream, 2), 0);
  EXPECT_EQ(file.size(), 56);
}

// Each step hands over `size` bytes, then ends the record; the file size
// after the step shows the holding-buffer rules at work.
struct Step {
  std::size_t size;
  long file_size_after;
};

TEST(OutputStream, BufferedStreamHoldsUntilHalfTheBufferIsPending) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"records accumulate below 4096", {{54, 0}, {54, 0}, {3000, 0}}},
      {"4096 pending at a record end are written", {{4000, 0}, {96, 4096}}},
      {"a large first hand-over goes straight out", {{5000, 5000}}},
      {"a hand-over of exactly half fits the empty buffer", {{4095, 0}, {1, 4096}}},
      {"what does not fit behind pending bytes writes them first", {{3000, 0}, {6000, 9000}}},
      {"a small hand-over after a write-out waits in the buffer",
       {{3000, 0}, {5500, 8500}, {10, 8500}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenScratchFile file;
    textio::OutputStream stream;
    stream.attach(file.descriptor(), true);
    long total = 0;
    for (const Step& step : c.steps) {
      ASSERT_EQ(hand_over(stream, step.size), 0);
      ASSERT_EQ(stream.end_record(), 0);
      total += static_cast<long>(step.size);
      EXPECT_EQ(file.size(), step.file_size_after) << "after " << step.size;
      EXPECT_EQ(stream.logical_offset(), total);
    }
    ASSERT_EQ(stream.detach(), 0);
    EXPECT_EQ(file.size(), total);
  }
}

TEST(OutputStream, FailedWriteReturnsTheErrorOnce) {
  textio::OutputStream stream;
  stream.attach(-1, true);
  ASSERT_EQ(hand_over(stream, 100), 0);
  EXPECT_EQ(stream.write_out(), EBADF);
  EXPECT_EQ(stream.write_out(), 0) << "dropped bytes are not written again";
  textio::OutputStream direct;
  direct.attach(-1, false);
  EXPECT_EQ(hand_over(direct, 10), EBADF);
}

// POSIX only: a WebAssembly test has no child process to limit.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// Under a file-size limit the system takes part of a write and refuses the
// rest: the stream writes that rest, so the refusal comes back as its error
// and the file holds every byte up to the limit. Run in a child process, the
// only one the limit binds; the child reports through its exit status.
TEST(OutputStream, ShortWriteUnderAFileSizeLimitComesBackAsItsError) {
  struct Case {
    const char* name;
    bool buffered;
    std::size_t records;  // of 54 bytes, each handed over and ended
    long limit;
  };
  const Case cases[] = {
      {"direct, inside the first record", false, 1, 20},
      {"direct, inside a later record", false, 5, 250},
      {"buffered, at the write-out of half the buffer", true, 76, 4000},
      {"buffered, at the final write-out", true, 10, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenScratchFile file;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit = {static_cast<rlim_t>(c.limit), static_cast<rlim_t>(c.limit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      textio::OutputStream stream;
      stream.attach(file.descriptor(), c.buffered);
      int error = 0;
      for (std::size_t i = 0; i < c.records && error == 0; ++i) {
        error = hand_over(stream, 54);
        if (error == 0) error = stream.end_record();
      }
      if (error == 0) error = stream.detach();
      ::_exit(error == EFBIG ? 0 : error == 0 ? 1 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no failure; 2: another error than EFBIG";
    EXPECT_EQ(file.size(), c.limit);
  }
}
#endif

}  // namespace
