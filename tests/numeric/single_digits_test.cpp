// The shortest decimal of a binary32, the one the built-in sets publish.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "numeric/decimal_digits.h"

namespace {

std::string digits_text(float value) {
  const numeric::RoundedDigits digits = numeric::shortest_single_digits(value);
  return std::to_string(digits.significand) + "e" +
         std::to_string(digits.exponent - digits.count + 1);
}

// Expected: the shortest decimal that rounds to the binary32, the nearest of
// those, found by a small Python script that rounds in exact fractions (the
// same texts as numpy.float32's repr: 1.2379401e+27 for 2^90). The powers of
// two 2^-96, 2^87 and 2^90 are those of the whole range where the nearest
// decimal of the shortest length lies below the narrow lower half gap and
// the one above it is inside.
TEST(SingleDigits, ShortestThatReadsBack) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.165f, "165e-3"},
      {1123.22f, "112322e-2"},
      {11.4f, "114e-1"},
      {0.76f, "76e-2"},
      // The built-in sets of the hydrology room.
      {0.194f, "194e-3"},
      {14.685f, "14685e-3"},
      {0.792f, "792e-3"},
      {222.0f, "222e0"},
      {0.1648f, "1648e-4"},
      {0.3835f, "3835e-4"},
      {1.0f, "1e0"},
      {0.1f, "1e-1"},
      {1.0f / 3.0f, "33333334e-8"},
      {16777216.0f, "16777216e0"},
      {0x1p-10f, "9765625e-10"},
      {0x1p-96f, "12621775e-36"},
      {0x1p87f, "15474251e19"},
      {0x1p90f, "12379401e20"},
      {FLT_MAX, "34028235e31"},
      {FLT_MIN, "11754944e-45"},
      // Subnormals: the least, the next, the greatest.
      {0x1p-149f, "1e-45"},
      {0x1p-148f, "3e-45"},
      {0x0.fffffep-126f, "11754942e-45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(digits_text(c.value), c.text);
  }
}

}  // namespace
