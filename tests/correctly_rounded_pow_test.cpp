// The power's targeted table, on every build (Linux, Windows under Wine,
// node).
#include "textio/correctly_rounded_pow.h"

#include <gtest/gtest.h>

namespace {

TEST(CorrectlyRoundedPow, Placeholder) { EXPECT_EQ(textio::correctly_rounded_pow(4, 0.5), 2.0); }

}  // namespace
