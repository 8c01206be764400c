// Seventeen digits by wide multiplication, against std::to_chars and against
// digits worked out by integer arithmetic for exact ties.
#include "numeric/decimal_digits.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/library_digits.h"

namespace {

using numeric::DecimalDigits;

// The hexadecimal form and the raw bits both name the double exactly, so a failing value can be
// fed back through from_bits without rounding.
std::string describe(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a (bits %016llx)", value,
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
  return text;
}

using support::library_digits;

// Both fields have to match: 1e16 and 1e17 share the significand 10000000000000000 and differ only
// in the exponent, 16 against 17.
bool same(DecimalDigits a, DecimalDigits b) {
  return a.significand == b.significand && a.exponent == b.exponent;
}

// Every value of `values` against the library; stops at the first difference.
void expect_library_digits(const std::vector<double>& values) {
  for (double value : values) {
    const DecimalDigits got = numeric::decimal_digits(value);
    const DecimalDigits wanted = library_digits(value);
    if (!same(got, wanted)) {
      ADD_FAILURE() << describe(value) << ": got " << got.significand << "e" << got.exponent
                    << ", wanted " << wanted.significand << "e" << wanted.exponent;
      return;
    }
  }
}

double from_bits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

// The exponent belongs to the first of the seventeen digits, not to the last: 0.1 is
// 1.0000000000000001e-1, so it is listed as 10000000000000001 with -1.
TEST(DecimalDigits, ExtremesAndWorkedValues) {
  struct Case {
    double value;
    std::uint64_t significand;
    int exponent;
  };
  // The neighbours just below a power of ten check that the exponent drops by one: below 1e17
  // doubles are 16 apart, giving 99999999999999984 with 16. The two ties are exact: 0.5 + 2^-18 is
  // 0.500003814697265625, whose last 5 is dropped after an even 2, while 0.500011444091796875 has
  // an odd 7 before the 5 and goes up to 8.
  const Case cases[] = {
      {std::numeric_limits<double>::max(), 17976931348623157, 308},
      {std::numeric_limits<double>::denorm_min(), 49406564584124654, -324},
      {std::numeric_limits<double>::min(), 22250738585072014, -308},
      {std::nextafter(std::numeric_limits<double>::min(), 0.0), 22250738585072009,
       -308},  // largest subnormal
      {1.0, 10000000000000000, 0},
      {0.1, 10000000000000001, -1},
      {2.0 / 3.0, 66666666666666663, -1},
      {1e16, 10000000000000000, 16},
      {1e17, 10000000000000000, 17},
      {std::nextafter(1e17, 0.0), 99999999999999984, 16},
      {std::nextafter(10.0, 0.0), 99999999999999982, 0},
      {std::nextafter(0.1, 0.0), 99999999999999992, -2},
      {0.5 + std::ldexp(1.0, -18), 50000381469726562, -1},      // tie, to even
      {0.5 + 3 * std::ldexp(1.0, -18), 50001144409179688, -1},  // tie, to even
      {38.99999618530272, 38999996185302720, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.value));
    const DecimalDigits got = numeric::decimal_digits(c.value);
    EXPECT_EQ(got.significand, c.significand);
    EXPECT_EQ(got.exponent, c.exponent);
  }
}

TEST(DecimalDigits, EveryPowerOfTwo) {
  std::vector<double> values;
  // The range runs from the smallest subnormal to the largest finite power of two, and ldexp gives
  // each of them exactly.
  for (int e = -1074; e <= 1023; ++e) values.push_back(std::ldexp(1.0, e));
  expect_library_digits(values);
}

TEST(DecimalDigits, EveryPowerOfTenAndBothNeighbours) {
  std::vector<double> values;
  // 1e-323 is the lowest power of ten that does not round to zero, since 1e-324 is less than half
  // of 2^-1074. It becomes two units of 2^-1074, so even its lower neighbour is nonzero, and the
  // upper neighbour of 1e308 is still finite.
  for (int e = -323; e <= 308; ++e) {
    const std::string text = "1e" + std::to_string(e);
    double power = 0;
    // Parsing the text gives the double nearest to the power; repeated multiplication by ten would
    // gather rounding errors and could miss it.
    std::from_chars(text.data(), text.data() + text.size(), power);
    values.push_back(std::nextafter(power, 0.0));
    values.push_back(power);
    values.push_back(std::nextafter(power, INFINITY));
  }
  expect_library_digits(values);
}

TEST(DecimalDigits, BothEndsOfEveryBinade) {
  std::vector<double> values;
  constexpr std::uint64_t fraction_mask = (std::uint64_t{1} << 52) - 1;
  // Biased exponents 1 to 2046 are the normal numbers; 0 holds zero and the subnormals, 2047 the
  // infinities and NaNs.
  for (std::uint64_t biased = 1; biased <= 2046; ++biased) {
    values.push_back(from_bits(biased << 52));
    values.push_back(from_bits(biased << 52 | fraction_mask));
  }
  // The subnormal binades: [2^j, 2^(j+1)) units of 2^-1074.
  for (int j = 0; j < 52; ++j) {
    values.push_back(from_bits(std::uint64_t{1} << j));
    // The last pattern before the next binade: j = 1 gives 2 and 3, and j = 51 ends at 2^52 - 1,
    // the largest subnormal. For j = 0 both ends are the pattern 1.
    values.push_back(from_bits((std::uint64_t{2} << j) - 1));
  }
  expect_library_digits(values);
}

TEST(DecimalDigits, Subnormals) {
  std::vector<double> values;
  // With the exponent bits zero, the pattern itself counts units of 2^-1074. Counting from 1
  // leaves out zero.
  for (std::uint64_t fraction = 1; fraction <= 100000; ++fraction)
    values.push_back(from_bits(fraction));
  std::mt19937_64 random(1074);
  for (int i = 0; i < 200000; ++i)
    values.push_back(from_bits(random() & ((std::uint64_t{1} << 52) - 1)));
  expect_library_digits(values);
}

// x = m / 4 and m / 8 with m odd and 18 significant digits: the 18th digit
// is a 5 with nothing behind it, and the 17 digits round to the even one.
TEST(DecimalDigits, ExactTiesRoundToEven) {
  std::mt19937_64 random(18);
  struct Shape {
    std::uint64_t divisor;    // 4 or 8
    std::uint64_t low, high;  // the integer part n of x = n + j / divisor
    std::uint64_t scale;      // 10^digits after the point: x * scale is an integer ending in 5
  };
  // The bounds keep x * scale at 18 digits and m exact in a double: 4 * 2250000000000000 is
  // 9.0e15, just under 2^53, about 9.007e15.
  const Shape shapes[] = {{4, 1000000000000000, 2250000000000000, 100},
                          {8, 100000000000000, 1000000000000000, 1000}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE("m / " + std::to_string(shape.divisor));
    // The distribution includes both of its ends, hence high - 1.
    std::uniform_int_distribution<std::uint64_t> integer_part(shape.low, shape.high - 1);
    for (int i = 0; i < 20000; ++i) {
      // The added part is odd, 1 or 3 for quarters and 1, 3, 5 or 7 for eighths. An odd m times 25
      // or 125 ends in 5, which makes the tie.
      const std::uint64_t m =
          integer_part(random) * shape.divisor + (2 * (random() % (shape.divisor / 2)) + 1);
      ASSERT_LT(m, std::uint64_t{1} << 53);
      // An m below 2^53 converts without rounding, and dividing by a power of two changes only the
      // exponent.
      const double x = static_cast<double>(m) / static_cast<double>(shape.divisor);  // exact
      // x * scale has 18 digits and ends in 5: halve it towards the even neighbour.
      const std::uint64_t scaled = m * (shape.scale / shape.divisor);
      ASSERT_EQ(scaled % 10, 5u);
      // For m = 4000000000000001, scaled is 100000000000000025 and the quotient 10000000000000002
      // is already even. For m = 4000000000000003 it is 100000000000000075, and the odd
      // 10000000000000007 goes up to 10000000000000008.
      std::uint64_t even = scaled / 10;
      if (even % 2 != 0) ++even;
      SCOPED_TRACE(describe(x));
      const DecimalDigits got = numeric::decimal_digits(x);
      ASSERT_EQ(got.significand, even);
      ASSERT_TRUE(same(got, library_digits(x)));
    }
  }
}

// Ten million random bit patterns, spread over four threads.
TEST(DecimalDigits, RandomBitPatternsMatchTheLibrary) {
  constexpr std::size_t threads = 4;
  constexpr int per_thread = 2500000;
  // Both vectors get their full size before any thread starts, and each worker writes only to slot
  // t, so no lock is needed.
  std::vector<std::uint64_t> first_difference(threads, 0);
  std::vector<int> differences(threads, 0);
  std::vector<std::thread> workers;
  for (std::size_t t = 0; t < threads; ++t) {
    workers.emplace_back([t, &first_difference, &differences] {
      // Each thread has its own fixed seed, so the four sequences differ but every run repeats
      // them.
      std::mt19937_64 random(20261222 + t);
      for (int i = 0; i < per_thread; ++i) {
        // Clearing the top bit drops the sign and leaves only non-negative patterns.
        const std::uint64_t bits = random() & 0x7FFFFFFFFFFFFFFF;
        const double value = from_bits(bits);
        if (!std::isfinite(value) || value == 0) continue;
        // The count rises only on a mismatch, and the old count being 0 picks out the first one,
        // so later mismatches do not overwrite the recorded pattern.
        if (!same(numeric::decimal_digits(value), library_digits(value)) && differences[t]++ == 0)
          first_difference[t] = bits;
      }
    });
  }
  // The results may be read only after the joins, which also make the workers' writes visible
  // here.
  for (std::thread& worker : workers) worker.join();
  for (std::size_t t = 0; t < threads; ++t) {
    EXPECT_EQ(differences[t], 0) << "first at " << describe(from_bits(first_difference[t]));
  }
}

// Both digit routes, whichever the build uses: the portable one (pairs and
// 128-bit shifts) and, where the processor has it, the SSE2 one.
struct Route {
  // Function pointers let the same checks run on each implementation, with the name going into the
  // failure trace.
  const char* name;
  std::uint64_t (*eight_digits)(std::uint32_t);
  void (*write)(DecimalDigits, int, char*);
};

// The portable route is always present, so the loops over this list have at least one entry.
std::vector<Route> routes() {
  std::vector<Route> all = {{"portable", numeric::digits_detail::portable::eight_digits,
                             numeric::digits_detail::portable::write_decimal_digits}};
#ifdef PLUVO_HAS_SSE2_DIGITS
  all.push_back({"sse2", numeric::digits_detail::sse2::eight_digits,
                 numeric::digits_detail::sse2::write_decimal_digits});
#endif
  return all;
}

// The header's own macro decides what routes() lists, so this count against the compiler's
// __SSE2__ notices if the SSE2 route drops out, which would otherwise just shorten the loops of
// the other tests. Comparing addresses then shows which implementation the route namespace refers
// to.
TEST(DecimalDigits, BothRoutesAreCompiledWhereSse2Is) {
#if defined(__SSE2__)
  EXPECT_EQ(routes().size(), 2u);
#else
  EXPECT_EQ(routes().size(), 1u);
#endif
  // The route the program takes: SSE2 where there is SSE2, unless forced.
#if defined(__SSE2__) && !defined(PLUVO_PORTABLE_DIGITS)
  EXPECT_EQ(&numeric::digits_detail::route::eight_digits,
            &numeric::digits_detail::sse2::eight_digits);
#else
  EXPECT_EQ(&numeric::digits_detail::route::eight_digits,
            &numeric::digits_detail::portable::eight_digits);
#endif
}

TEST(DecimalDigits, WrittenWithThePointInPlace) {
  struct Case {
    double value;
    // The number of digits before the point, from 0 to 17. It alone places the point, whatever the
    // decimal exponent: 0.1 with 1 is written as 1.0000000000000001.
    int point_after;
    const char* text;
  };
  const Case cases[] = {
      {1.0, 1, "1.0000000000000000"},
      {0.1, 1, "1.0000000000000001"},
      {0.1, 0, ".10000000000000001"},
      {123.456, 3, "123.45600000000000"},
      {1e16, 17, "10000000000000000."},
      {std::nextafter(1e17, 0.0), 17, "99999999999999984."},
      {12345678901234567.0, 16, "1234567890123456.8"},
      {9.87654321012345e-100, 1, "9.8765432101234501"},
      {std::numeric_limits<double>::max(), 1, "1.7976931348623157"},
      {std::numeric_limits<double>::denorm_min(), 1, "4.9406564584124654"},
  };
  for (const Route& route : routes()) {
    SCOPED_TRACE(route.name);
    for (const Case& c : cases) {
      SCOPED_TRACE(describe(c.value) + ", point after " + std::to_string(c.point_after));
      // Nineteen marks and the terminating null fill the array. The 18 characters go to places 1
      // to 18, so a store that spills over on either side changes text[0] or text[19].
      char text[20] = "###################";
      route.write(numeric::decimal_digits(c.value), c.point_after, text + 1);
      EXPECT_EQ(std::string(text + 1, 18), c.text);
      EXPECT_EQ(text[0], '#');
      EXPECT_EQ(text[19], '\0');
    }
    // Every position of the point in one value with seventeen distinct digits.
    const std::string digits = "12345678901234567";
    for (int point_after = 0; point_after <= 17; ++point_after) {
      SCOPED_TRACE(point_after);
      // Exactly the 18 characters written and no terminator, so the string below is built with an
      // explicit length.
      char text[18];
      route.write({12345678901234567, 16}, point_after, text);
      EXPECT_EQ(std::string(text, 18), digits.substr(0, static_cast<std::size_t>(point_after)) +
                                           "." +
                                           digits.substr(static_cast<std::size_t>(point_after)));
    }
  }
}

// Eight digits on each route: every value from 0 to 10^8 - 1 in steps of
// 9973, and each side of every power of ten.
TEST(DecimalDigits, EightDigitWords) {
  // Valid for values below 10^8; the ninth byte takes snprintf's terminator and is not part of the
  // result.
  auto expected = [](std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08u", static_cast<unsigned>(value));
    return std::string(text, 8);
  };
  std::vector<std::uint32_t> values;
  for (std::uint32_t v = 0; v < 100000000; v += 9973) values.push_back(v);
  // The last multiplication reaches 10^9, which still fits in 32 bits, so the loop ends without
  // wrapping.
  for (std::uint32_t power = 1; power <= 100000000; power *= 10) {
    values.push_back(power - 1);
    // 10^8 itself has nine digits and is outside what eight_digits is asked for here; only its
    // lower side is kept.
    if (power < 100000000) values.push_back(power);
  }
  // Next to the 99999999 the loop has just added, this gives the pairs below a case with all
  // sixteen digits nine.
  values.push_back(99999999);
  for (const Route& route : routes()) {
    SCOPED_TRACE(route.name);
    for (std::uint32_t value : values) {
      const std::uint64_t word = route.eight_digits(value);
      char text[8];
      // Copying the bytes checks their order in memory: the first digit has to be at the lowest
      // address.
      std::memcpy(text, &word, 8);
      ASSERT_EQ(std::string(text, 8), expected(value)) << value;
    }
  }
#ifdef PLUVO_HAS_SSE2_DIGITS
  // The sixteen digits after the first of seventeen, cut into four at once.
  for (std::size_t i = 0; i + 1 < values.size(); ++i) {
    // A leading digit cycling through 1 to 9, then two neighbouring values as eight digits each.
    // For i = 0 the values 0 and 9973 make 10000000000009973, and the sixteen characters expected
    // are 0000000000009973.
    const std::uint64_t whole =
        (1 + i % 9) * 10000000000000000 + std::uint64_t{values[i]} * 100000000 + values[i + 1];
    const __m128i after_first = numeric::digits_detail::sse2::sixteen_digits_after_first(whole);
    char text[16];
    std::memcpy(text, &after_first, 16);
    ASSERT_EQ(std::string(text, 16), expected(values[i]) + expected(values[i + 1])) << whole;
  }
#endif
}

}  // namespace
