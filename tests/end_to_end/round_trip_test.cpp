// A value typed as k comes back in the report. With m = 0, b = 0, n = 0 and
// a 60-minute storm both powers are exactly 1, so the intensity is k itself
// and the depth is (60 k) / 60: the whole path from typed text through the
// reader, the arithmetic and the writer, for values of every binade.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "end_to_end/harness.h"
#include "support/oracle_field.h"

namespace {

std::uint64_t bits_of(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double from_bits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string describe(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a (bits %016llx)", value,
                static_cast<unsigned long long>(bits_of(value)));
  return text;
}

// Runs the dialogue with k typed as v's 17 significant digits; a negative
// interval leaves the tables empty, so only the report carries v.
void expect_round_trip(double v) {
  SCOPED_TRACE(describe(v));
  char typed[40];
  std::snprintf(typed, sizeof typed, "%.16e", v);
  e2e::RunDirectory dir;
  const e2e::RunResult run =
      e2e::run_pluvo(dir, std::string("0\n") + typed + " 0 0 0\n10\n60\n-1\n0\n");
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const std::string intensidade = oracle::real_field(v);
  const std::string precipitacao = oracle::real_field((60 * v) / 60);
  ASSERT_EQ(run.out, e2e::dialogue_until_interval(true) + e2e::report(intensidade, precipitacao));
  // And the printed field is v itself.
  EXPECT_EQ(bits_of(std::strtod(intensidade.c_str(), nullptr)), bits_of(v));
}

constexpr int exponent_fields = 2047;  // 0 (subnormals) to 2046; 2047 is infinity and NaN
constexpr int slices = 8;

// One value of each binade in a slice of the exponent fields, with a random
// significand and sign; the subnormal slice adds its extremes.
class RoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(RoundTrip, EveryBinade) {
  const int slice = GetParam();
  std::mt19937_64 random(20251222 + static_cast<unsigned>(slice));
  std::vector<double> values;
  if (slice == 0) {
    for (std::uint64_t bits : {std::uint64_t{1}, std::uint64_t{0x000FFFFFFFFFFFFF},
                               std::uint64_t{0x0008000000000000}, std::uint64_t{0}}) {
      values.push_back(from_bits(bits));
      values.push_back(-from_bits(bits));
    }
    // Subnormals of every length of significand.
    for (int width = 1; width <= 52; ++width) {
      const std::uint64_t significand = (std::uint64_t{1} << (width - 1)) |
                                        (random() & ((std::uint64_t{1} << (width - 1)) - 1));
      values.push_back(from_bits(significand | (random() & 0x8000000000000000)));
    }
  }
  for (int field = slice * exponent_fields / slices; field < (slice + 1) * exponent_fields / slices;
       ++field) {
    if (field == 0) continue;
    const std::uint64_t bits = (random() & 0x800FFFFFFFFFFFFF) | (std::uint64_t(field) << 52);
    values.push_back(from_bits(bits));
  }
  for (double v : values) {
    expect_round_trip(v);
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(ExponentSlices, RoundTrip, ::testing::Range(0, slices));

TEST(RoundTripSpecialValues, InfinitiesAndNaN) {
  // Typed as words: the reader's own forms of the values no digits give.
  struct Case {
    const char* typed;
    std::string field;
  };
  const Case cases[] = {
      {"inf", oracle::right_justified("Infinity", 25)},
      {"-Infinity", oracle::right_justified("-Infinity", 25)},
      {"nan", oracle::right_justified("NaN", 25)},
      {"-nan(payload)", oracle::right_justified("NaN", 25)},
      {"1e400", oracle::right_justified("Infinity", 25)},
      {"-1e-400", " -0.0000000000000000     "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    e2e::RunDirectory dir;
    const e2e::RunResult run =
        e2e::run_pluvo(dir, std::string("0\n") + c.typed + " 0 0 0\n10\n60\n-1\n0\n");
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.out, e2e::dialogue_until_interval(true) + e2e::report(c.field, c.field));
  }
}

}  // namespace
