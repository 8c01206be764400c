// The pass's workers follow the processors the thread may run on, not the
// machine's: under taskset one processor gives one worker.
#include <gtest/gtest.h>

#include "grafico/worker_pool.h"
#include "support/pinned_thread.h"

namespace {

TEST(WorkerCount, FollowsTheAffinityMask) {
  // One fewer than the processors (the caller keeps one busy), two on two,
  // at least one, at most the cap: worked by hand from those rules.
  struct Case {
    int processors;
    unsigned most;
    unsigned workers;
  };
  for (const Case& c :
       {Case{1, 6, 1}, Case{2, 6, 2}, Case{2, 1, 1}, Case{3, 6, 2}, Case{4, 6, 3}, Case{3, 1, 1}}) {
    unsigned workers = 0;
    bool ran = support::run_on_processors(
        c.processors, [&] { workers = grafico::WorkerPool::workers_for_this_machine(c.most); });
    if (c.processors == 1) {
      ASSERT_TRUE(ran) << "the test could not pin a thread to one processor";
    }
    if (ran) {
      EXPECT_EQ(workers, c.workers) << c.processors << " processors, at most " << c.most;
    }
  }
}

}  // namespace
