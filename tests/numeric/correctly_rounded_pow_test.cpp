// The power's targeted table, on every build (Linux, Windows under Wine,
// node): C99 Annex F's special values, exact results and midpoints, the
// edges of overflow and underflow, and pairs that platforms' pow misround.
// The finite values come from MPFR's mpfr_pow at 53 bits, subnormalized;
// the special ones from the annex. Then the accurate path alone against
// the operations that IEEE 754 rounds correctly on every platform.
#include "numeric/correctly_rounded_pow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "numeric/binary64_bits.h"
#include "numeric/detail/pow_accurate.h"
#include "numeric/detail/pow_exact.h"
#include "numeric/detail/pow_range.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct PowCase {
  double x;
  double y;
  double expected;
};

// Equal bits, a NaN for a NaN.
::testing::AssertionResult same_value(double got, double expected) {
  if (std::isnan(expected) ? std::isnan(got)
                           : numeric::bits_of(got) == numeric::bits_of(expected)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << std::hexfloat << "got " << got << ", expected " << expected;
}

void expect_table(const std::vector<PowCase>& table) {
  for (const PowCase& c : table) {
    EXPECT_TRUE(same_value(numeric::correctly_rounded_pow(c.x, c.y), c.expected))
        << std::hexfloat << "pow(" << c.x << ", " << c.y << ")";
  }
}

TEST(CorrectlyRoundedPow, AnnexFSpecialValues) {
  expect_table({
      // pow(+-0, y): odd integer, other negative, odd positive, other positive.
      {0.0, -3, inf},
      {-0.0, -3, -inf},
      {0.0, -2, inf},
      {-0.0, -2, inf},
      {-0.0, -0.5, inf},
      {-0.0, -inf, inf},
      {0.0, -inf, inf},
      {0.0, 3, 0.0},
      {-0.0, 3, -0.0},
      {-0.0, 2, 0.0},
      {-0.0, 0.5, 0.0},
      {-0.0, inf, 0.0},
      {-0.0, 0x1p60, 0.0},
      {-0.0, -0x1p60, inf},
      {-0.0, 4503599627370497.0, -0.0},
      {-0.0, 0x1p53, 0.0},
      {-0.0, 9007199254740994.0, 0.0},
      {-0.0, -4503599627370497.0, -inf},
      {-0.0, 0x1p-1074, 0.0},
      // pow(-1, +-inf), pow(+1, y), pow(x, +-0).
      {-1, inf, 1},
      {-1, -inf, 1},
      {1, nan, 1},
      {1, inf, 1},
      {1, -inf, 1},
      {1, 0.5, 1},
      {1, -0x1p1023, 1},
      {nan, 0.0, 1},
      {nan, -0.0, 1},
      {inf, 0.0, 1},
      {-inf, -0.0, 1},
      {0.0, 0.0, 1},
      {-0.0, -0.0, 1},
      {-2, 0.0, 1},
      // A finite x < 0 with a finite non-integer y.
      {-2, 0.5, nan},
      {-0.5, -1.5, nan},
      {-1, 0.5, nan},
      {-0x1p-1074, 0x1.8p0, nan},
      // pow(x, -inf), pow(x, +inf) by |x| against 1.
      {0.5, -inf, inf},
      {-0.5, -inf, inf},
      {2, -inf, 0.0},
      {-2, -inf, 0.0},
      {0.5, inf, 0.0},
      {-0.5, inf, 0.0},
      {2, inf, inf},
      {-2, inf, inf},
      {0x1.fffffffffffffp-1, inf, 0.0},
      {0x1.0000000000001p0, inf, inf},
      // pow(-inf, y) and pow(+inf, y).
      {-inf, -3, -0.0},
      {-inf, -2, 0.0},
      {-inf, -0.5, 0.0},
      {-inf, 3, -inf},
      {-inf, 2, inf},
      {-inf, 0.5, inf},
      {-inf, inf, inf},
      {-inf, -inf, 0.0},
      {inf, -0.5, 0.0},
      {inf, 0.5, inf},
      {inf, -inf, 0.0},
      {inf, inf, inf},
      {inf, 0x1p-1074, inf},
      // NaN otherwise.
      {nan, 1, nan},
      {2, nan, nan},
      {nan, nan, nan},
      {-1, nan, nan},
      {0.0, nan, nan},
      {inf, nan, nan},
      {nan, inf, nan},
  });
}

TEST(CorrectlyRoundedPow, NegativeBaseWithIntegerExponent) {
  expect_table({
      {-3, 3, -27},
      {-2, -3, -0.125},
      {-1.5, 4, 5.0625},
      {-0x1p-1074, 1, -0x1p-1074},
      {-1, 3, -1},
      {-1, 0x1p53, 1},
      {-1, 4503599627370497.0, -1},
      {-1, 1e300, 1},
      {-2, 0x1p53, inf},
      {-0.5, 0x1p60, 0.0},
      {-10, 309, -inf},
      {-10, 308, 0x1.1ccf385ebc8ap+1023},
      {-2, -1075, -0.0},
      {-2, -1074, 0x1p-1074},
      {-2, -1073, -0x1p-1073},
      {-3, 34, 0x1.d9fe779881944p+53},
  });
}

TEST(CorrectlyRoundedPow, ExactResultsAndMidpoints) {
  expect_table({
      {4, 0.5, 2},
      {16, 0.75, 8},
      {32, 0.2, 2},
      {9, 0.5, 3},
      {4, -0.5, 0.5},
      {0.25, 1.5, 0.125},
      {0x1p-1074, 0.5, 0x1p-537},
      {2, -3, 0.125},
      {1.5, 4, 5.0625},
      // 3^34 = 16677181699666569, (2^27 - 1)^2 = 2^54 - 2^28 + 1 and 208065^3 =
      // 9007351116674625 lie halfway between two binary64 values: ties to even.
      {3, 34, 0x1.d9fe779881944p+53},
      {134217727, 2, 0x1.ffffff8p+53},
      {43291044225, 1.5, 0x1.00011add69b2p+53},
      // 243 * 2^-1075, halfway on the subnormal grid; 2^-1075, halfway to 0.
      {0x1.8p-214, 5, 0x0.000000000007ap-1022},
      {0x1p-215, 5, 0.0},
      {2, -1075, 0.0},
  });
}

TEST(CorrectlyRoundedPow, InexactResults) {
  expect_table({
      {2, 1023.5, 0x1.6a09e667f3bcdp+1023},
      {10, -2, 0.01},
      {2, 0.5, 0x1.6a09e667f3bcdp+0},
      {5, 0.5, 0x1.1e3779b97f4a8p+1},
      {27, 1.0 / 3, 3},
      {0x1.0000000000001p+0, 0x1p+52, 0x1.5bf0a8b145769p+1},
      {0x1.fffffffffffffp-1, -0x1p+62, 0x1.9476504ba85f9p+738},
      {0x1.fffffffffffffp-1, 0x1p+62, 0x1.44109edb2088fp-739},
      {1e-300, -1.02, 0x1.6c8e5ca239077p+1016},
      {0x1.1p+0, 7000, 0x1.2e4f912ccf695p+612},
      {0x1.1p+0, -8500, 0x1.7af23c9e71cc9p-744},
      {1.5, 1e-300, 1},
      {0.75, -0x1p-1074, 1},
      // Wrong in the last bit (...e0f) wherever a product fuses into a sum;
      // e^(0.15 ln 10) to 60 digits by Python's decimal module is
      // 1.41253754462275428410067..., whose nearest binary64 this is.
      {10, 0.15, 0x1.699c0f7e86e1p+0},
  });
}

TEST(CorrectlyRoundedPow, OverflowAndUnderflowEdges) {
  expect_table({
      {2, 1024, inf},
      {2, 1023, 0x1p1023},
      {2, 0x1.fffffffffffffp+9, 0x1.ffffffffffd3ap+1023},
      {0x1.fffffffffffffp+1023, 1, 0x1.fffffffffffffp+1023},
      {0x1.fffffffffffffp+1023, 0x1.0000000000001p+0, inf},
      {10, 308.25, 0x1.fa788589d81d3p+1023},
      {10, 309, inf},
      {0x1.0000000000001p+0, 0x1p+62, inf},
      {0x1.1p+0, 8000, 0x1.a0a932769e552p+699},
      {2, -1074, 0x1p-1074},
      {2, -1074.5, 0x1p-1074},
      {2, -1075.5, 0.0},
      {0.5, 1075, 0.0},
      {3, -678, 0x1p-1074},
      {2, -1022.5, 0x0.b504f333f9de6p-1022},
      {0x1p-1074, 1.5, 0.0},
      {0x1p-1022, 0x1.0000000000001p+0, 0x0.ffffffffffd3cp-1022},
      {7, -383, 0.0},
      {1e-300, 3.6, 0.0},
      {1e300, -1.08, 0.0},
      // The subnormal result of the issue, and one that a rounding to 53 bits
      // and then to the subnormal grid gets wrong: (2^30 + 1)^2 2^-1106 lies
      // 2^-1106 above the midpoint (2^29 + 1) 2^-1075, which that double
      // rounding would reach and then round to even, down.
      {2, -1063.7826480947297, 0x0.00000000004a7p-1022},
      {0x1.00000004p-523, 2, 0x0.0000010000001p-1022},
  });
}

TEST(CorrectlyRoundedPow, DesignIntensityOfTheIssue) {
  // i = k T^m / t^n with binary32 coefficients widened: glibc's pow gives
  // 200^0.754f one unit low on some processors, and the intensity a digit off.
  const double k = 2209.76f, return_period = 63.1f, m = 0.1607f, n = 0.754f, duration = 200;
  EXPECT_TRUE(same_value(numeric::correctly_rounded_pow(return_period, m), 0x1.f250d9308d175p+0));
  EXPECT_TRUE(same_value(numeric::correctly_rounded_pow(duration, n), 0x1.b293aeb825d2bp+5));
  const double intensity = numeric::correctly_rounded_pow(return_period, m) * k /
                           numeric::correctly_rounded_pow(duration, n);
  EXPECT_EQ(intensity, 79.183223725173889);
}

// exact_power answers for the dyadic powers with an odd part below 2^54,
// and for nothing else.
TEST(ExactPower, FindsExactlyTheDyadicCases) {
  struct Case {
    double x;
    double y;
    std::optional<double> expected;
  };
  const Case cases[] = {
      {81, 0.25, 3},
      {0x1.2p-1, 0.5, 0.75},
      {0x1p-1074, -1, inf},
      {0x1p-1074, 0.5, 0x1p-537},
      {0x1p-20, 53.75, 0.0},
      {8, 0.0, 1},
      {1, 0x1p60, 1},
      {3, 33, 5559060566555523.0},
      {3, 34, 0x1.d9fe779881944p+53},
      // 3^35 needs 56 bits; 9 is no fourth power, 24 = 3 * 2^3 no square;
      // 1/3 is not dyadic; 2^0.5, 5^-1, 2^(-1074 / 2048) are not dyadic.
      {3, 35, std::nullopt},
      {9, 0.25, std::nullopt},
      {24, 0.5, std::nullopt},
      {8, 1.0 / 3, std::nullopt},
      {2, 0.5, std::nullopt},
      {5, -1, std::nullopt},
      {0x1p-1074, 0x1p-11, std::nullopt},
      {7, 34.5, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> got = numeric::power::exact_power(c.x, c.y);
    EXPECT_EQ(got.has_value(), c.expected.has_value()) << std::hexfloat << c.x << "^" << c.y;
    if (got && c.expected) {
      EXPECT_TRUE(same_value(*got, *c.expected)) << std::hexfloat << c.x << "^" << c.y;
    }
  }
}

// Pairs that must round as IEEE 754's correctly rounded operations do:
// x^2 = x * x, x^-1 = 1 / x, x^0.5 = sqrt(x), on a few thousand x of every
// binade from a fixed seed, overflow and subnormal results included (where
// the one rounding matters).
struct OperationCase {
  double x;
  double y;
  double expected;
};

std::vector<OperationCase> operation_cases() {
  std::mt19937_64 generator(20261225);
  std::vector<OperationCase> cases;
  for (int i = 0; i < 3000; ++i) {
    const double x = numeric::double_from_bits(generator() % 0x7FF0000000000000);
    if (x == 0 || x == 1) continue;
    cases.push_back({x, 2, x * x});
    cases.push_back({x, -1, 1 / x});
    cases.push_back({x, 0.5, std::sqrt(x)});
    cases.push_back({-x, 2, x * x});
    cases.push_back({-x, -1, -1 / x});
  }
  return cases;
}

TEST(CorrectlyRoundedPow, AgreesWithCorrectlyRoundedOperations) {
  for (const OperationCase& c : operation_cases()) {
    EXPECT_TRUE(same_value(numeric::correctly_rounded_pow(c.x, c.y), c.expected))
        << std::hexfloat << "pow(" << c.x << ", " << c.y << ")";
  }
}

// The accurate path alone on the same pairs, but those that the range's
// bound or exact_power settle (the midpoints among them, on which the
// accurate loop would not end).
TEST(AccuratePower, AgreesWithCorrectlyRoundedOperations) {
  int compared = 0;
  for (const OperationCase& c : operation_cases()) {
    if (c.x < 0) continue;
    if (numeric::power::range_of_power(c.x, c.y) != numeric::power::PowerRange::within) continue;
    if (numeric::power::exact_power(c.x, c.y)) continue;
    EXPECT_TRUE(same_value(numeric::power::accurate_power(c.x, c.y), c.expected))
        << std::hexfloat << "accurate_power(" << c.x << ", " << c.y << ")";
    ++compared;
  }
  EXPECT_GT(compared, 6000);
}

// b^n for integers above 2^54, rounded by the conversion from a 128-bit
// integer (correctly rounded, ties to even, by the compiler's runtime).
TEST(AccuratePower, AgreesWithIntegerPowers) {
  __extension__ typedef unsigned __int128 u128;
  int compared = 0;
  for (std::uint64_t base = 3; base < 400; base += 2) {
    u128 power = base;
    for (int n = 2; power <= ~u128{0} / base; ++n) {
      power *= base;
      if (power < u128{1} << 54) continue;
      const auto x = static_cast<double>(base);
      const auto expected = static_cast<double>(power);
      EXPECT_TRUE(same_value(numeric::power::accurate_power(x, n), expected)) << base << "^" << n;
      EXPECT_TRUE(same_value(numeric::correctly_rounded_pow(x, n), expected)) << base << "^" << n;
      ++compared;
    }
  }
  EXPECT_GT(compared, 1500);
}

// Both ends of an enclosure round alike or the precision doubles; each
// enclosure holds the value that a higher one settles. A few go on to 4096
// bits, where ln 2 is no longer the cached one and the scratch integers
// leave the stack.
TEST(AccuratePower, EnclosuresHoldTheSettledValue) {
  std::mt19937_64 generator(1500);
  std::uniform_real_distribution<double> base(1, 2000), exponent(0, 1);
  for (int i = 0; i < 500; ++i) {
    const double x = base(generator), y = exponent(generator);
    const double settled = numeric::power::accurate_power(x, y);
    for (int limbs = 2; limbs <= (i < 3 ? 64 : 8); limbs *= 2) {
      const auto enclosure = numeric::power::enclose_power(x, y, limbs);
      EXPECT_LE(enclosure.below, settled) << x << "^" << y << " at " << 64 * limbs << " bits";
      EXPECT_GE(enclosure.above, settled) << x << "^" << y << " at " << 64 * limbs << " bits";
    }
  }
}

}  // namespace
