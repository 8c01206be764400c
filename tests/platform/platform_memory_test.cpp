// The memory the system can still provide, read from fixture trees that stand
// for /proc and for the cgroup mount: no cgroup of the machine is touched, and
// no figure of the moving machine is compared with another.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/memory_files.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// Expected when neither meminfo nor a cgroup yields a figure.
constexpr std::uint64_t unknown = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t mib = 1024 * 1024;

// A folder with a "proc" and a "cgroup" tree, removed afterwards.
class FixtureTree {
 public:
  // The random number keeps trees apart when several live at once, as two do in the address-space
  // test. Both subfolders are made even if a case puts no files, so "nothing to read" means empty
  // folders, not absent ones.
  FixtureTree()
      : root_(fs::temp_directory_path() /
              ("pluvo-memory-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(root_ / "proc");
    fs::create_directories(root_ / "cgroup");
  }
  ~FixtureTree() {
    // The overload with an error code reports a failed removal instead of throwing, since an
    // exception leaving a destructor would end the test program.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  // A copy would share root_, and the first of the two destroyed would delete the files under the
  // other.
  FixtureTree(const FixtureTree&) = delete;
  FixtureTree& operator=(const FixtureTree&) = delete;

  // `path` is relative to the fixture root, "proc/..." or "cgroup/...".
  void put(const std::string& path, const std::string& text) const {
    // The path must not begin with a slash: operator/ lets an absolute right side replace root_,
    // and the file would land outside the fixture.
    fs::path file = root_ / path;
    fs::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is written out
    // before the code under test opens the file. Binary mode keeps the line ends as given.
    std::ofstream(file, std::ios::binary) << text;
  }
  std::string proc() const { return (root_ / "proc").string(); }
  std::string cgroup() const { return (root_ / "cgroup").string(); }

 private:
  fs::path root_;
};

// Both arguments are in units of 1024 bytes, which the file labels kB: meminfo(1000, 24) stands
// for 1024 * 1024 bytes. The other lines are fixed figures that must not enter the result, so
// MemTotal can be below the available memory.
std::string meminfo(std::uint64_t available_kib, std::uint64_t swap_free_kib) {
  return "MemTotal:       16000000 kB\n"
         "MemFree:          100000 kB\n"
         "MemAvailable:   " +
         std::to_string(available_kib) +
         " kB\n"
         "SwapTotal:       2000000 kB\n"
         "SwapFree:       " +
         std::to_string(swap_free_kib) + " kB\n";
}

// A machine with far more memory than any cgroup below allows.
const std::string big_machine = meminfo(64 * 1024 * 1024, 0);  // 64 GiB

// A case lists just the files that exist; one left out is part of what is tested, such as a limit
// without its usage. The expected figure is in bytes.
struct Case {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  std::uint64_t expected;
};

TEST(MemoryLeft, ReadsMeminfoAndTheCgroupLimits) {
  // Each level's room is its limit less its usage, and the smallest room, meminfo's figure
  // included, is expected: 209715200 - 10485760 bytes is 190 MiB, and a leaf with 20 - 10 MiB
  // beats a parent with 100 - 50. Usage above the limit must give 0, where a plain unsigned
  // subtraction would wrap to a huge number. The garbage and "steps up" cases plant limits of 1024
  // bytes where a wrong lookup would find them, so the expected 4 MiB shows that they were not
  // used.
  const Case cases[] = {
      {"nothing to read", {}, unknown},
      {"meminfo alone: available memory plus free swap",
       {{"proc/meminfo", meminfo(1000, 24)}},
       1024 * 1024},
      {"meminfo without MemAvailable", {{"proc/meminfo", "MemTotal: 1000 kB\n"}}, unknown},
      {"version 2: limit less usage",
       {{"proc/meminfo", big_machine},
        {"proc/self/cgroup", "0::/user.slice/app\n"},
        {"cgroup/user.slice/app/memory.max", "209715200\n"},
        {"cgroup/user.slice/app/memory.current", "10485760\n"}},
       190 * mib},
      {"version 2: no limit of its own, a parent's binds",
       {{"proc/meminfo", big_machine},
        {"proc/self/cgroup", "0::/a/b/c\n"},
        {"cgroup/a/b/c/memory.max", "max\n"},
        {"cgroup/a/b/c/memory.current", "1048576\n"},
        {"cgroup/a/b/memory.max", "max\n"},
        {"cgroup/a/memory.max", "104857600\n"},
        {"cgroup/a/memory.current", "52428800\n"}},
       50 * mib},
      {"version 2: the smallest room along the path, here the leaf's",
       {{"proc/meminfo", big_machine},
        {"proc/self/cgroup", "0::/a/b\n"},
        {"cgroup/a/b/memory.max", "20971520\n"},
        {"cgroup/a/b/memory.current", "10485760\n"},
        {"cgroup/a/memory.max", "104857600\n"},
        {"cgroup/a/memory.current", "52428800\n"}},
       10 * mib},
      {"version 2 in a container: its cgroup is the mount's root",
       {{"proc/meminfo", big_machine},
        {"proc/self/cgroup", "0::/\n"},
        {"cgroup/memory.max", "209715200\n"},
        {"cgroup/memory.current", "0\n"}},
       200 * mib},
      {"version 2, every level without a limit",
       {{"proc/meminfo", meminfo(1024, 0)},
        {"proc/self/cgroup", "0::/a\n"},
        {"cgroup/a/memory.max", "max\n"},
        {"cgroup/a/memory.current", "4096\n"}},
       mib},
      {"version 1: limit less usage",
       {{"proc/meminfo", big_machine},
        {"proc/self/cgroup", "5:cpuset:/\n4:memory:/docker/abc\n3:cpu,cpuacct:/docker/abc\n"},
        {"cgroup/memory/docker/abc/memory.limit_in_bytes", "314572800\n"},
        {"cgroup/memory/docker/abc/memory.usage_in_bytes", "104857600\n"}},
       200 * mib},
      {"version 1 without a limit: its figure for none",
       {{"proc/meminfo", meminfo(2048, 1024)},
        {"proc/self/cgroup", "4:memory:/x\n"},
        {"cgroup/memory/x/memory.limit_in_bytes", "9223372036854771712\n"},
        {"cgroup/memory/x/memory.usage_in_bytes", "44752896\n"}},
       3 * mib},
      {"version 1, memory among other controllers of the line",
       {{"proc/meminfo", big_machine},
        {"proc/self/cgroup", "7:cpu,memory,pids:/job\n"},
        {"cgroup/memory/job/memory.limit_in_bytes", "10485760\n"},
        {"cgroup/memory/job/memory.usage_in_bytes", "0\n"}},
       10 * mib},
      {"version 1, a path the mount does not show: its root's limit",
       {{"proc/meminfo", big_machine},
        {"proc/self/cgroup", "4:memory:/docker/abc\n"},
        {"cgroup/memory/memory.limit_in_bytes", "52428800\n"},
        {"cgroup/memory/memory.usage_in_bytes", "0\n"}},
       50 * mib},
      {"both versions side by side: the smallest limit",
       {{"proc/meminfo", big_machine},
        {"proc/self/cgroup", "4:memory:/v1\n0::/v2\n"},
        {"cgroup/memory/v1/memory.limit_in_bytes", "104857600\n"},
        {"cgroup/memory/v1/memory.usage_in_bytes", "0\n"},
        {"cgroup/unified/v2/memory.max", "31457280\n"},
        {"cgroup/unified/v2/memory.current", "0\n"}},
       30 * mib},
      {"the machine smaller than the cgroup's limit",
       {{"proc/meminfo", meminfo(10240, 0)},
        {"proc/self/cgroup", "0::/a\n"},
        {"cgroup/a/memory.max", "209715200\n"},
        {"cgroup/a/memory.current", "0\n"}},
       10 * mib},
      {"usage above the limit: no room at all",
       {{"proc/meminfo", big_machine},
        {"proc/self/cgroup", "0::/a\n"},
        {"cgroup/a/memory.max", "1048576\n"},
        {"cgroup/a/memory.current", "2097152\n"}},
       0},
      {"a usage that cannot be read: the limit alone",
       {{"proc/meminfo", big_machine},
        {"proc/self/cgroup", "0::/a\n"},
        {"cgroup/a/memory.max", "1048576\n"}},
       mib},
      {"a limit that is not a number: no limit",
       {{"proc/meminfo", meminfo(4096, 0)},
        {"proc/self/cgroup", "0::/a\n0::/b\n0::/c\n0::/d\n"},
        {"cgroup/a/memory.max", "lots\n"},
        {"cgroup/b/memory.max", ""},
        {"cgroup/c/memory.max", "12ab\n"},
        {"cgroup/d/memory.max", "-5\n"},
        {"cgroup/a/memory.current", "0\n"}},
       4 * mib},
      {"a cgroup file of garbage lines",
       {{"proc/meminfo", meminfo(4096, 0)},
        {"proc/self/cgroup", "garbage\n1:memory\n::\n0::relative/a\n\n"},
        {"cgroup/memory/memory.limit_in_bytes", "1024\n"},
        {"cgroup/memory.max", "1024\n"}},
       4 * mib},
      {"a path that steps up out of the mount is not followed",
       {{"proc/meminfo", meminfo(4096, 0)},
        {"proc/self/cgroup", "0::/../outside\n"},
        {"outside/memory.max", "1024\n"},
        {"cgroup/memory.max", "1024\n"}},
       4 * mib},
      {"a cgroup limit with meminfo missing",
       {{"proc/self/cgroup", "0::/a\n"},
        {"cgroup/a/memory.max", "8388608\n"},
        {"cgroup/a/memory.current", "4194304\n"}},
       4 * mib},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new tree for each case, so that no limit file of an earlier one remains to bind a later
    // one.
    FixtureTree tree;
    for (const auto& [path, text] : c.files) tree.put(path, text);
    // The strings returned by proc() and cgroup() are temporaries that live to the end of this
    // full expression, which covers the call; a pointer kept from c_str() past it would dangle.
    EXPECT_EQ(platform::memory_left(tree.proc().c_str(), tree.cgroup().c_str()), c.expected);
  }
}

// The address-space limit bounds the files' figure: set here to a value far
// above what the process maps (a sanitizer's shadow included) and far below
// the fixture's memory, so that it is the limit that binds.
TEST(MemoryLeft, ObtainableMemoryIsTheFilesFigureWithinTheAddressSpaceLimit) {
  constexpr std::uint64_t address_space = std::uint64_t{1} << 46;  // 64 TiB
  struct rlimit before;
  ASSERT_EQ(::getrlimit(RLIMIT_AS, &before), 0);
  // A soft limit cannot be set above the hard one, so under a lower ceiling the setrlimit below
  // would fail. The skip comes before anything is changed.
  if (before.rlim_max != RLIM_INFINITY && before.rlim_max < address_space)
    GTEST_SKIP() << "the address-space limit's ceiling is below " << address_space;
  FixtureTree machine;
  // 2^40 units of 1024 bytes are 2^50 bytes, sixteen times the limit of 2^46.
  machine.put("proc/meminfo", meminfo(std::uint64_t{1} << 40, 0));  // 2^50 bytes
  FixtureTree small;
  small.put("proc/meminfo", meminfo(1024, 0));

  // Copied from the old limits so that rlim_max stays as it was: only the soft limit moves, and a
  // process without privileges can raise it back.
  struct rlimit limited = before;
  limited.rlim_cur = address_space;
  ASSERT_EQ(::setrlimit(RLIMIT_AS, &limited), 0);
  // The three figures are taken while the limit holds and checked after it is put back. No
  // assertion may stand between the two setrlimit calls: its early return would leave the limit on
  // for the tests that follow in this process.
  std::uint64_t machine_under_limit =
      platform::obtainable_memory_under(machine.proc().c_str(), machine.cgroup().c_str());
  std::uint64_t small_under_limit =
      platform::obtainable_memory_under(small.proc().c_str(), small.cgroup().c_str());
  std::uint64_t this_machine = platform::obtainable_memory();
  ::setrlimit(RLIMIT_AS, &before);

  // Exact equality: the limit counts whole, with nothing taken off for the address space already
  // mapped.
  EXPECT_EQ(machine_under_limit, address_space);
  // Here the files' figure, 1024 * 1024 bytes, is below the limit and must pass through unchanged.
  EXPECT_EQ(small_under_limit, mib);
  // The real machine's memory varies, so just the upper bound can be checked.
  EXPECT_LE(this_machine, address_space) << "the real files' figure ignores the limit";
  // The full 2^50 can be expected only if the process started without a soft limit of its own; an
  // inherited one could bind here too.
  if (before.rlim_cur == RLIM_INFINITY) {
    EXPECT_EQ(platform::obtainable_memory_under(machine.proc().c_str(), machine.cgroup().c_str()),
              std::uint64_t{1} << 50);
  }
}

}  // namespace
