// Runs a function on a thread of its own whose affinity mask holds only the
// first `processors` of those the caller may run on (Linux): what the thread
// sees of the machine is then known without asking the code under test.
#pragma once

#include <sched.h>

#include <cstddef>
#include <thread>

namespace support {

/// Returns false, running nothing, when the caller has fewer processors.
template <typename Function>
bool run_on_processors(int processors, Function function) {
  cpu_set_t mine;
  CPU_ZERO(&mine);
  if (::sched_getaffinity(0, sizeof mine, &mine) != 0) return false;
  cpu_set_t chosen;
  CPU_ZERO(&chosen);
  for (std::size_t cpu = 0; cpu < std::size_t{CPU_SETSIZE} && CPU_COUNT(&chosen) < processors;
       ++cpu)
    if (CPU_ISSET(cpu, &mine)) CPU_SET(cpu, &chosen);
  if (CPU_COUNT(&chosen) < processors) return false;
  bool pinned = false;
  std::thread thread([&] {
    // 0 is the calling thread: the caller's own mask is left as it was.
    pinned = ::sched_setaffinity(0, sizeof chosen, &chosen) == 0;
    if (pinned) function();
  });
  thread.join();
  return pinned;
}

}  // namespace support
