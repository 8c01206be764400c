// The processors this thread may run on, from its affinity mask: taskset and
// a container's cpuset narrow it, while the machine's count does not change.
#include <sched.h>

#include <cstddef>
#include <thread>

#include "platform/platform.h"

namespace platform {

namespace {
// A mask wide enough for any machine the kernel may run on.
constexpr int widest_mask = 1 << 16;

unsigned machine_processors() {
  unsigned count = std::thread::hardware_concurrency();
  return count > 0 ? count : 1;
}
}  // namespace

unsigned usable_processors() {
  // The fixed cpu_set_t holds 1024 processors; a larger machine's kernel
  // refuses it (EINVAL), so the mask is sized for the widest one at once.
  cpu_set_t* mask = CPU_ALLOC(widest_mask);
  if (mask == nullptr) return machine_processors();
  std::size_t size = CPU_ALLOC_SIZE(widest_mask);
  CPU_ZERO_S(size, mask);
  int count = ::sched_getaffinity(0, size, mask) == 0 ? CPU_COUNT_S(size, mask) : 0;
  CPU_FREE(mask);
  return count > 0 ? static_cast<unsigned>(count) : machine_processors();
}

}  // namespace platform
