// The power's fast path never gives a value other than the correctly rounded
// one, and decides nearly every realistic call. The reference is the exact
// path where x^y is a binary64 or a midpoint, else the accurate path: other
// algorithms (integer arithmetic, multiprecision) than the one under test.
#include "numeric/detail/pow_fast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>

#include "numeric/binary64_bits.h"
#include "numeric/detail/pow_accurate.h"
#include "numeric/detail/pow_exact.h"

namespace {

using numeric::bits_of;
using numeric::double_from_bits;
using numeric::power::accurate_power;
using numeric::power::exact_power;
using numeric::power::fast_power;

double reference_power(double x, double y) {
  if (const std::optional<double> exact = exact_power(x, y)) return *exact;
  return accurate_power(x, y);
}

// Uniform in [low, high), from the generator's bits alone (the standard
// distributions differ between libraries, the generator does not).
class Draws {
 public:
  explicit Draws(std::uint64_t seed) : random_(seed) {}
  double uniform(double low, double high) {
    return low + (high - low) * (static_cast<double>(random_() >> 11) * 0x1p-53);
  }
  std::uint64_t bits() { return random_(); }

 private:
  std::mt19937_64 random_;
};

struct Pair {
  double x;
  double y;
};

// The intensity's two powers: T^m with T 2-100 and m 0.1-0.3, and (t + b)^-n
// with t + b 5-1470 and n 0.6-1.0, half of them widened from binary32 as
// typed constants are.
Pair realistic_pair(Draws& draws, std::uint64_t i) {
  Pair p = i % 2 == 0 ? Pair{draws.uniform(2, 100), draws.uniform(0.1, 0.3)}
                      : Pair{draws.uniform(5, 1470), -draws.uniform(0.6, 1.0)};
  if (i % 4 >= 2) p = {static_cast<float>(p.x), static_cast<float>(p.y)};
  return p;
}

Pair uniform_pair(Draws& draws, std::uint64_t) {
  double y = 0;
  while (y == 0) y = draws.uniform(0, 1);
  return {draws.uniform(1, 2000), y};
}

// x of every binade (normal and subnormal), y making y log x spread over
// [-720, 720], a little beyond what the fast path takes at both ends.
Pair any_binade_pair(Draws& draws, std::uint64_t) {
  for (;;) {
    const double x = double_from_bits(draws.bits() >> 1);
    if (!std::isfinite(x) || x == 0 || x == 1) continue;
    const double y = draws.uniform(-720, 720) / std::log(x);
    if (y != 0 && std::isfinite(y)) return {x, y};
  }
}

struct Draw {
  const char* name;
  Pair (*pair)(Draws&, std::uint64_t);
  std::uint64_t count;
  double least_share_decided;
};

void PrintTo(const Draw& draw, std::ostream* out) { *out << draw.name; }

class PowFastDraw : public testing::TestWithParam<Draw> {};

TEST_P(PowFastDraw, NeverDiffersFromTheReferenceAndDecidesNearlyAll) {
  const Draw& draw = GetParam();
  Draws draws(20261225);
  std::uint64_t decided = 0;
  for (std::uint64_t i = 0; i < draw.count; ++i) {
    const Pair p = draw.pair(draws, i);
    const std::optional<double> fast = fast_power(p.x, p.y);
    if (!fast) continue;
    ++decided;
    const double reference = reference_power(p.x, p.y);
    ASSERT_EQ(bits_of(*fast), bits_of(reference))
        << std::hexfloat << "x = " << p.x << ", y = " << p.y << ": fast " << *fast << ", reference "
        << reference;
  }
  EXPECT_GE(static_cast<double>(decided),
            draw.least_share_decided * static_cast<double>(draw.count))
      << decided << " of " << draw.count << " decided";
}

INSTANTIATE_TEST_SUITE_P(Draws, PowFastDraw,
                         testing::Values(Draw{"realistic", realistic_pair, 200000, 0.999},
                                         Draw{"uniform", uniform_pair, 100000, 0.999},
                                         Draw{"any_binade", any_binade_pair, 100000, 0.97}),
                         [](const testing::TestParamInfo<Draw>& draw) { return draw.param.name; });

enum class Verdict {
  decides,   // far enough from a midpoint that the bound must decide it
  declines,  // a midpoint, within 2^-89 of one, or outside the normal range's interior
  either     // near a midpoint, but not so near that a sound bound must decline
};

struct Case {
  double x;
  double y;
  double correctly_rounded;  // MPFR's mpfr_pow
  Verdict verdict;
};

// Cases by a rounding boundary: x^y just below a midpoint (sqrt(1 + c 2^-52)
// = 1 + c 2^-53 - c^2 2^-107..., and two squares found by a search), exact
// midpoints, exact values and values just off a binary64, results at the
// ends of the range.
constexpr Case cases[] = {
    {0x1.0000000000001p+0, 0x1p-1, 0x1p+0, Verdict::declines},
    {0x1.0000000000003p+0, 0x1p-1, 0x1.0000000000001p+0, Verdict::declines},
    {0x1.0000000000007p-2, 0x1p-1, 0x1.0000000000003p-1, Verdict::declines},
    {0x1.0000000000009p-600, 0x1p-1, 0x1.0000000000004p-300, Verdict::declines},
    {0x1.00000aaab5555p+0, 0x1p+1, 0x1.000015556b1c6p+0, Verdict::declines},
    {0x1.0000aa104d863p+0, 0x1p+1, 0x1.000154210c06p+0, Verdict::declines},
    {0x1.00000aaab5555p+300, 0x1p+1, 0x1.000015556b1c6p+600, Verdict::declines},
    {0x1.8p+1, 0x1.1p+5, 0x1.d9fe779881944p+53, Verdict::declines},  // 3^34
    {0x1.ffffffcp+26, 0x1p+1, 0x1.ffffff8p+53, Verdict::declines},
    {0x1.428b1d302p+35, 0x1.8p+0, 0x1.00011add69b2p+53, Verdict::declines},
    // The one pair of 2 10^7 uniform ones left undecided (2^-82.4 below a
    // midpoint), and some of every binade, large y log x.
    {0x1.4ae31134a69dp+10, 0x1.cd6592a83361dp-1, 0x1.4537c143634b2p+9, Verdict::either},
    {0x1.634e5626b8dp-427, 0x1.f2b44693d0391p-1, 0x1.769427f2a265ap-416, Verdict::either},
    {0x1.9b8975b88ae44p-1005, -0x1.d4d0afc6cf249p-1, 0x1.85971ebfa587dp+919, Verdict::either},
    {0x1.2f1f2dde695e7p+1021, 0x1.a5ba69c3c1df3p-2, 0x1.822776af70465p+420, Verdict::either},
    {0x1.b89390828a784p+937, -0x1.15aae8d00b1b1p+0, 0x1.cb65f9177c90ap-1018, Verdict::either},
    {0x1.0000000000001p+0, 0x1p+1, 0x1.0000000000002p+0, Verdict::decides},
    {0x1.fffffffffffffp-1, 0x1.8p+1, 0x1.ffffffffffffdp-1, Verdict::decides},
    {0x1p+2, 0x1p-1, 0x1p+1, Verdict::decides},
    {0x1p+4, 0x1.8p-1, 0x1p+3, Verdict::decides},
    {0x1p+5, 0x1.999999999999ap-3, 0x1p+1, Verdict::decides},
    {0x1.f8ccccp+5, 0x1.491d14p-3, 0x1.f250d9308d175p+0, Verdict::decides},  // 63.1f^0.1607f
    {0x1.4p+3, -0x1p+1, 0x1.47ae147ae147bp-7, Verdict::decides},
    {0x1.143852p+11, 0x1p+0, 0x1.143852p+11, Verdict::decides},
    {0x1.4p+3, 0x1.33p+8, 0x1.c7b1f3cac7433p+1019, Verdict::decides},
    {0x1.999999999999ap-4, 0x1.2cp+8, 0x1.56e1fc2f8f3bdp-997, Verdict::decides},
    {0x1p+1, 0x1.ffcp+9, 0x1.6a09e667f3bcdp+1023, Verdict::declines},
    {0x1p+1, -0x1.09f216e808c9p+10, 0x0.00000000004a7p-1022, Verdict::declines},
    {0x1.4p+3, 0x1.34p+8, 0x1.1ccf385ebc8ap+1023, Verdict::declines},
    {0x1p+1, -0x1.fe4p+9, 0x1.6a09e667f3bcdp-1021, Verdict::declines},
    {0x1.0000000000001p+0, 0x1p+62, INFINITY, Verdict::declines},
    {0x1.7e43c8800759cp+996, 0x1.56e1fc2f8f359p-997, 0x1p+0, Verdict::declines},
};

TEST(PowFast, DecidesOrDeclinesByARoundingBoundary) {
  for (const Case& c : cases) {
    const std::optional<double> fast = fast_power(c.x, c.y);
    if (c.verdict == Verdict::declines) {
      EXPECT_FALSE(fast) << std::hexfloat << c.x << " ^ " << c.y << " gave " << fast.value_or(0);
      continue;
    }
    if (c.verdict == Verdict::decides) {
      EXPECT_TRUE(fast) << std::hexfloat << c.x << " ^ " << c.y;
    }
    if (fast) {
      EXPECT_EQ(*fast, c.correctly_rounded) << std::hexfloat << c.x << " ^ " << c.y;
    }
  }
}

}  // namespace
