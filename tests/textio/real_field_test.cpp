// The 25-character real field.
#include "textio/real_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "support/doubles.h"
#include "support/oracle_field.h"

namespace {

// The string takes its length from the array, not from a terminator, so the blanks on both sides
// of the number count in each comparison.
std::string field(double value) {
  char out[textio::real_field_width];
  textio::write_real(value, out);
  return std::string(out, sizeof out);
}

std::string blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

using support::describe;

struct FieldCase {
  double value;
  std::string expected;
};

TEST(RealField, WorkedFields) {
  // Each constant sits one double below a boundary: 1e17 takes the exponent form while its lower
  // neighbour still prints as 99999999999999984. in fixed form, and 0.1 is fixed while its lower
  // neighbour is not.
  const double largest_below_ten = std::nextafter(10.0, 0.0);
  const double largest_below_1e17 = std::nextafter(1e17, 0.0);
  const double largest_below_tenth = std::nextafter(0.1, 0.0);
  // Both forms add up to 25: 1.0 is 2 blanks, 18 characters and 5 blanks, and 1e17 is 2 blanks and
  // 23 characters, the exponent in the last five. A minus sign takes one of the leading blanks.
  const FieldCase cases[] = {
      // Fixed form.
      {0.0, blanks(2) + "0.0000000000000000" + blanks(5)},
      {-0.0, blanks(1) + "-0.0000000000000000" + blanks(5)},
      {1.0, blanks(2) + "1.0000000000000000" + blanks(5)},
      {0.5, blanks(1) + "0.50000000000000000" + blanks(5)},
      {0.1, blanks(1) + "0.10000000000000001" + blanks(5)},
      {-0.1, "-0.10000000000000001" + blanks(5)},
      {2.0 / 3.0, blanks(1) + "0.66666666666666663" + blanks(5)},
      {60.0, blanks(2) + "60.000000000000000" + blanks(5)},
      {123.456, blanks(2) + "123.45600000000000" + blanks(5)},
      {-2.5, blanks(1) + "-2.5000000000000000" + blanks(5)},
      // Values in (-1, -0.1] fill the fixed part: no blank of their own.
      {-0.5, "-0.50000000000000000" + blanks(5)},
      {std::nextafter(-1.0, 0.0), "-0.99999999999999989" + blanks(5)},
      {1e16, blanks(2) + "10000000000000000." + blanks(5)},
      {largest_below_ten, blanks(2) + "9.9999999999999982" + blanks(5)},
      {largest_below_1e17, blanks(2) + "99999999999999984." + blanks(5)},
      // Ties go to the even digit.
      {0.5 + std::ldexp(1.0, -18), blanks(1) + "0.50000381469726562" + blanks(5)},
      {0.5 + 3 * std::ldexp(1.0, -18), blanks(1) + "0.50001144409179688" + blanks(5)},
      // Exponent form.
      {0.05, blanks(2) + "5.0000000000000003E-002"},
      {1e-5, blanks(2) + "1.0000000000000001E-005"},
      {1e17, blanks(2) + "1.0000000000000000E+017"},
      {-1e17, blanks(1) + "-1.0000000000000000E+017"},
      {largest_below_tenth, blanks(2) + "9.9999999999999992E-002"},
      {std::numeric_limits<double>::denorm_min(), blanks(2) + "4.9406564584124654E-324"},
      {-std::numeric_limits<double>::denorm_min(), blanks(1) + "-4.9406564584124654E-324"},
      {std::numeric_limits<double>::max(), blanks(2) + "1.7976931348623157E+308"},
      // Infinities and NaN, whatever the sign bit.
      {std::numeric_limits<double>::quiet_NaN(), blanks(22) + "NaN"},
      {-std::numeric_limits<double>::quiet_NaN(), blanks(22) + "NaN"},
      {std::numeric_limits<double>::infinity(), blanks(17) + "Infinity"},
      {-std::numeric_limits<double>::infinity(), blanks(16) + "-Infinity"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(describe(c.value));
    // A miscounted blank in the table stops here as a wrong length, before it can look like a
    // wrong field.
    ASSERT_EQ(c.expected.size(), 25u);
    EXPECT_EQ(field(c.value), c.expected);
  }
}

TEST(RealField, RandomBitPatternsMatchAnIndependentConversion) {
  std::mt19937_64 random(20261222);
  int checked = 0;
  while (checked < 200000) {
    // Random bits spread the values evenly over the exponents, so very large and very small
    // numbers turn up as often as ordinary ones.
    double value = support::from_bits(random());
    // One exponent pattern in 2048 holds infinity or NaN; such a draw is skipped before the count,
    // so the 200000 are all finite.
    if (!std::isfinite(value)) continue;
    ++checked;
    std::string got = field(value);
    if (got != oracle::real_field(value)) {
      ADD_FAILURE() << describe(value) << "\n got    [" << got << "]\n wanted ["
                    << oracle::real_field(value) << "]";
      // The first mismatch ends the test, which keeps a broken conversion from reporting thousands
      // of failures.
      return;
    }
  }
}

TEST(RealField, NeighboursOfEveryFormBoundary) {
  // Each power of ten and its neighbours, where the integer digit count and
  // the choice of form change.
  for (int exponent = -324; exponent <= 308; ++exponent) {
    double power = std::pow(10.0, exponent);
    for (double value : {std::nextafter(power, 0.0), power, std::nextafter(power, INFINITY)}) {
      // 10^-324 lies below half the smallest subnormal and rounds to zero, so that round checks
      // just the upper neighbour, the smallest subnormal itself.
      if (!std::isfinite(value) || value == 0) continue;
      for (double signed_value : {value, -value}) {
        ASSERT_EQ(field(signed_value), oracle::real_field(signed_value)) << describe(signed_value);
      }
    }
  }
}

// Whole numbers below 10^7 take their own route: every one of them, with
// both signs, against the number's digits, the point and zeros; and the
// neighbours of whole numbers, which must not take that route, against the
// independent field.
TEST(RealField, WholeNumbersAndTheirNeighbours) {
  for (std::uint32_t n = 1; n < 10000000; ++n) {
    const std::string digits = std::to_string(n);
    // 17 digits in all: 60 gives two digits, the point and 15 zeros. The largest n has 7 digits,
    // so the subtraction cannot wrap below zero.
    const std::string number = digits + "." + std::string(17 - digits.size(), '0');
    const double value = n;
    if (field(value) != blanks(2) + number + blanks(5) ||
        field(-value) != blanks(1) + "-" + number + blanks(5)) {
      ADD_FAILURE() << n << ": [" << field(value) << "] [" << field(-value) << "]";
      return;
    }
  }
  std::mt19937_64 random(7);
  std::uniform_int_distribution<std::uint32_t> whole(0, 10000001);
  for (int i = 0; i < 20000; ++i) {
    const double n = whole(random);
    // For n = 3 these are the doubles on both sides of 3, and 3.5. The last two do not depend on
    // n, so the limit of 10^7 is tested whatever the draws are.
    for (double value : {std::nextafter(n, 0.0), std::nextafter(n, INFINITY), n + 0.5, 1e7,
                         std::nextafter(1e7, 0.0)}) {
      ASSERT_EQ(field(value), oracle::real_field(value)) << describe(value);
    }
  }
}

}  // namespace
