// Table storage asked of the record layer: granted zeroed, or the run ends with
// the allocation failure report before anything is obtained.
#include "textio/table_storage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "support/regex.h"

namespace {

TEST(TableStorage, AGrantedTableIsZeroedAndAnEmptyOneIsNull) {
  EXPECT_EQ(textio::zeroed_table_storage(0, 16, 0, 56), nullptr);
  auto* bytes = static_cast<unsigned char*>(textio::zeroed_table_storage(1000, 16, 0, 56));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 16000; ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
  std::free(bytes);
}

// A death test runs in a child process, which a WebAssembly test has not.
#if GTEST_HAS_DEATH_TEST
struct RefusedCase {
  std::size_t count;
  std::size_t size;
  std::uint64_t bytes_held;
  const char* reported_bytes;
};

// More than any machine provides: the request alone, the request beside what
// is held, and a count whose byte total does not fit in size_t (in 64 bits
// where size_t has them; it is counted in 64 bits where size_t has 32).
const RefusedCase refused_cases[] = {
    {std::size_t{1} << 50, 16, 0, "18014398509481984"},
    {1, 16, std::numeric_limits<std::uint64_t>::max(), "16"},
    {std::size_t{1} << 30, 16, std::numeric_limits<std::uint64_t>::max() - (std::uint64_t{1} << 33),
     "17179869184"},
    {std::numeric_limits<std::size_t>::max() / 8, 16, 0,
     sizeof(std::size_t) == 8 ? "18446744073709551615" : "8589934576"},
};

TEST(TableStorageDeathTest, ARefusedRequestEndsTheRunWithItsReport) {
  for (const RefusedCase& c : refused_cases) {
    SCOPED_TRACE(c.reported_bytes);
    std::string head =
        support::escape_regex(std::string("In file 'pluvo', around line 56: Error allocating ") +
                              c.reported_bytes + " bytes: ");
    EXPECT_EXIT(textio::zeroed_table_storage(c.count, c.size, c.bytes_held, 56),
                ::testing::ExitedWithCode(1), "^" + head);
  }
}
#endif

}  // namespace
