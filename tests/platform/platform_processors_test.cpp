// The processors a thread may run on, under a mask the test sets itself on a
// thread of its own: the count is the mask's, whatever the machine has.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/pinned_thread.h"

namespace {

TEST(UsableProcessors, AreThoseOfTheThreadsAffinityMask) {
  // One processor is always there to pin to; two and three where the machine
  // lets this process use them.
  for (int processors : {1, 2, 3}) {
    unsigned seen = 0;
    bool ran =
        support::run_on_processors(processors, [&] { seen = platform::usable_processors(); });
    if (processors == 1) {
      ASSERT_TRUE(ran) << "the test could not pin a thread to one processor";
    }
    if (ran) {
      EXPECT_EQ(seen, static_cast<unsigned>(processors)) << processors << " pinned";
    }
  }
}

}  // namespace
