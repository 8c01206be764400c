// The contracted build of the power runs fused multiply-adds: on a processor
// without them its tests are skipped rather than stopped by an illegal
// instruction.
#include <gtest/gtest.h>

namespace {

class ProcessorWithFusedMultiplyAdd : public testing::Environment {
 public:
  void SetUp() override {
#if defined(__x86_64__) || defined(__i386__)
    if (!__builtin_cpu_supports("fma")) {
      GTEST_SKIP() << "this processor has no fused multiply-add";
    }
#endif
  }
};

testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new ProcessorWithFusedMultiplyAdd);

}  // namespace
