// The committed table of 128-bit powers of ten against its generator, and
// each entry against the defining bounds, checked by multiplication alone.
#include <gtest/gtest.h>

#include <string>

#include "numeric/power_of_ten.h"
#include "support/power_of_ten_generator.h"

namespace {

namespace table = numeric::power_of_ten;
using power_of_ten_generator::BigInteger;

constexpr int entry_count = table::last_exponent - table::first_exponent + 1;
static_assert(sizeof table::table / sizeof table::table[0] == entry_count);

TEST(PowerOfTenTable, EqualsTheGeneratorsOutput) {
  const std::vector<power_of_ten_generator::Entry> generated =
      power_of_ten_generator::table(table::first_exponent, table::last_exponent);
  ASSERT_EQ(generated.size(), static_cast<std::size_t>(entry_count));
  for (const power_of_ten_generator::Entry& e : generated) {
    SCOPED_TRACE("p = " + std::to_string(e.decimal_exponent));
    const table::Power& committed = table::table[e.decimal_exponent - table::first_exponent];
    EXPECT_EQ(committed.high, e.high);
    EXPECT_EQ(committed.low, e.low);
    EXPECT_EQ(table::binary_exponent(e.decimal_exponent), e.binary_exponent);
  }
}

// P * 2^k is the least multiple of 2^k not below 10^p, with 2^127 <= P < 2^128:
// (P - 1) * 2^k < 10^p <= P * 2^k, both sides scaled to integers.
TEST(PowerOfTenTable, EachEntryIsTenToThePRoundedUpTo128Bits) {
  for (int p = table::first_exponent; p <= table::last_exponent; ++p) {
    SCOPED_TRACE("p = " + std::to_string(p));
    const table::Power& power = table::table[p - table::first_exponent];
    const int k = table::binary_exponent(p);
    ASSERT_NE(power.high >> 63, 0u);
    const BigInteger rounded = BigInteger::from_words(power.high, power.low);
    const BigInteger below = power.low != 0 ? BigInteger::from_words(power.high, power.low - 1)
                                            : BigInteger::from_words(power.high - 1, ~0ull);
    // Both sides times 2^max(-k, 0) * 10^max(-p, 0).
    const BigInteger ten = BigInteger::power_of_ten(p < 0 ? -p : p);
    const BigInteger one(1);
    const BigInteger two_k = BigInteger::power_of_two(k < 0 ? -k : k);
    const BigInteger target = (p >= 0 ? ten : one) * (k < 0 ? two_k : one);
    const BigInteger scale = (p < 0 ? ten : one) * (k >= 0 ? two_k : one);
    EXPECT_GE((rounded * scale).compare(target), 0);
    EXPECT_LT((below * scale).compare(target), 0);
  }
}

// Ten to the 0 to 55 fit in 128 bits: those entries are exact.
TEST(PowerOfTenTable, SmallPowersAreExact) {
  BigInteger power(1);
  for (int p = 0; p <= 55; ++p) {
    SCOPED_TRACE("p = " + std::to_string(p));
    const table::Power& entry = table::table[p - table::first_exponent];
    const int k = table::binary_exponent(p);
    // P * 2^k == 10^p, both sides times 2^max(-k, 0).
    const BigInteger entry_value = BigInteger::from_words(entry.high, entry.low);
    const BigInteger left = k >= 0 ? entry_value * BigInteger::power_of_two(k) : entry_value;
    const BigInteger right = k < 0 ? power * BigInteger::power_of_two(-k) : power;
    EXPECT_EQ(left.compare(right), 0);
    power.multiply(10);
  }
}

}  // namespace
