// The converter's wide product: the 64 x 64 -> 128 multiply from 32-bit
// halves (WebAssembly's route) against known products and the compiler's own
// 128-bit multiply, and the top of the product by the table's powers of ten
// against exact integers.
#include "numeric/wide_product.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/power_of_ten_generator.h"

namespace {

namespace wide = numeric::wide;
namespace table = numeric::power_of_ten;
using power_of_ten_generator::BigInteger;

// The buffer holds "0x", sixteen digits and the terminating zero, 19 characters in all; a wider
// format would be cut short by snprintf.
std::string hex(std::uint64_t value) {
  char text[19];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::uint64_t high_of(wide::u128 value) { return static_cast<std::uint64_t>(value >> 64); }
std::uint64_t low_of(wide::u128 value) { return static_cast<std::uint64_t>(value); }

// The expected product is high * 2^64 + low.
struct KnownProduct {
  std::uint64_t a;
  std::uint64_t b;
  std::uint64_t high;
  std::uint64_t low;
};

TEST(WideProduct, FromHalvesGivesKnownProducts) {
  // The rows sit on carry edges: 0xFFFFFFFF * 0x100000001 is (2^32 - 1)(2^32 + 1) = 2^64 - 1, the
  // largest product with a zero high word, and 2^32 * 2^32 = 2^64 is the first that needs it.
  const KnownProduct rows[] = {
      {0, 0xFFFFFFFFFFFFFFFF, 0, 0},
      {1, 0xFFFFFFFFFFFFFFFF, 0, 0xFFFFFFFFFFFFFFFF},
      {0x100000000, 0x100000000, 1, 0},
      {0xFFFFFFFF, 0x100000001, 0, 0xFFFFFFFFFFFFFFFF},
      // Every partial product and the middle sum at their largest.
      {0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFE, 1},
      {0xFFFFFFFFFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFF00000001},
      {0xFFFFFFFF00000000, 0xFFFFFFFF00000000, 0xFFFFFFFE00000001, 0},
      {0xFFFFFFFF00000001, 0x00000001FFFFFFFF, 0x1FFFFFFFD, 0x2FFFFFFFF},
      {0x8000000000000000, 2, 1, 0},
      {0x123456789ABCDEF0, 0x0FEDCBA987654321, 0x0121FA00AD77D742, 0x2236D88FE5618CF0},
  };
  for (const KnownProduct& row : rows) {
    // Swapping the factors swaps the two cross products of the halves, so a slip in just one of
    // them shows in one of the orders.
    for (const auto& [a, b] : {std::pair{row.a, row.b}, std::pair{row.b, row.a}}) {
      SCOPED_TRACE(hex(a) + " * " + hex(b));
      const wide::u128 product = wide::product_from_halves(a, b);
      EXPECT_EQ(high_of(product), row.high);
      EXPECT_EQ(low_of(product), row.low);
      EXPECT_EQ(wide::product(a, b), product);
    }
  }
}

// The factors drawn so that halves of all ones and of zero, where carries
// start and stop, come often.
TEST(WideProduct, FromHalvesEqualsTheCompilersMultiply) {
  // A fixed seed gives the same sequence of draws in each run, so a failure can be repeated.
  std::mt19937_64 random(128);
  const std::uint64_t halves[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
  auto factor = [&] {
    const std::uint64_t r = random();
    auto half = [&](std::uint64_t pick) {
      // Picks 0 to 5 take a listed half, 6 to 9 the upper 32 bits of a fresh draw: about six
      // halves in ten are edge values.
      return pick < 6 ? halves[pick] : static_cast<std::uint64_t>(random() >> 32);
    };
    // One draw chooses both halves by its last two decimal digits: r ending in 52 gives picks 2
    // and 5, hence 0x7FFFFFFFFFFFFFFF.
    return half(r % 10) << 32 | half(r / 10 % 10);
  };
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t a = i % 2 == 0 ? factor() : random();
    const std::uint64_t b = i % 2 == 0 ? factor() : random();
    // Both factors are widened before the multiply; a 64-bit product would lose the high word.
    const wide::u128 expected = wide::u128{a} * wide::u128{b};
    const wide::u128 product = wide::product_from_halves(a, b);
    if (product != expected) {
      ADD_FAILURE() << hex(a) << " * " << hex(b) << ": " << hex(high_of(product)) << " "
                    << hex(low_of(product)) << ", expected " << hex(high_of(expected)) << " "
                    << hex(low_of(expected));
      // The first mismatch ends the test, so a broken multiply does not print up to 200000
      // failures.
      return;
    }
  }
}

// floor(M * P / 2^64), exactly: M * P - T * 2^64 lies in [0, 2^64).
TEST(WideProduct, TopOfProductIsTheExactFloorForEveryPower) {
  std::mt19937_64 random(10);
  std::vector<std::uint64_t> significands = {1, 0x8000000000000000, 0xFFFFFFFFFFFFFFFF,
                                             0x8000000000000001, 0xFFFFFFFF00000000};
  // The top bit is set so that these significands fill all 64 bits; the 1 in the list covers the
  // short ones.
  for (int i = 0; i < 4; ++i) significands.push_back(random() | 0x8000000000000000);
  const BigInteger two_64 = BigInteger::power_of_two(64);
  for (int p = table::first_exponent; p <= table::last_exponent; ++p) {
    const table::Power& power = table::table[p - table::first_exponent];
    for (std::uint64_t m : significands) {
      SCOPED_TRACE("p = " + std::to_string(p) + ", M = " + hex(m));
      const wide::u128 top = wide::top_of_product(m, p);
      BigInteger exact = BigInteger(m) * BigInteger::from_words(power.high, power.low);
      // For M = 1 the top must be power.high, and the remainder left in exact is then power.low.
      const BigInteger floor = BigInteger::from_words(high_of(top), low_of(top)) * two_64;
      ASSERT_LE(floor.compare(exact), 0);
      // Subtracted only once the assertion above has shown that floor is not the larger.
      exact.subtract(floor);
      ASSERT_LT(exact.compare(two_64), 0);
    }
  }
}

}  // namespace
