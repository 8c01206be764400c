// Digits at every precision and the shortest digits, against std::to_chars;
// the bits of a binary64 value; the exact comparisons behind the undecided
// cases of both conversions.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "numeric/binary64_bits.h"
#include "numeric/decimal_digits.h"
#include "numeric/detail/exact_compare.h"
#include "support/library_digits.h"

namespace {

using numeric::RoundedDigits;

using support::library_rounded;
using support::library_shortest;

// The exponent belongs to the first digit, not the last: 0.125 to two digits is {12, -1, 2},
// printed as "12e-1 (2)", and stands for 1.2 * 10^-1.
std::string text_of(RoundedDigits d) {
  return std::to_string(d.significand) + "e" + std::to_string(d.exponent) + " (" +
         std::to_string(d.count) + ")";
}

// The hexadecimal form shows the value exactly, so a failure can be reproduced from the message
// without another decimal conversion. The longest text, a sign with full fraction and four-digit
// exponent, takes under 50 characters of the buffer.
std::string describe(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a (bits %016llx)", value,
                static_cast<unsigned long long>(numeric::bits_of(value)));
  return text;
}

// Compares the representation, not the number: {1, -1, 1} and {1000000000000000, -1, 16} both
// stand for 0.1 yet are not the same. A conversion that drops or adds trailing zeros therefore
// fails.
bool same(RoundedDigits a, RoundedDigits b) {
  return a.significand == b.significand && a.exponent == b.exponent && a.count == b.count;
}

// Values of every kind: powers of two, both ends of every binade, the first
// subnormals, neighbours of powers of ten, and random bit patterns.
std::vector<double> sample_values(int random_count) {
  std::vector<double> values;
  // From the smallest subnormal, 2^-1074, to the largest finite power of two. Each one is
  // representable, so ldexp is exact here; one step further either way would give 0 or infinity.
  for (int e = -1074; e <= 1023; ++e) values.push_back(std::ldexp(1.0, e));
  // Biased exponents 1 to 2046 are the normal binades: 0 holds zero and the subnormals, 2047
  // infinity and the NaNs. Each binade gives its power of two, already pushed above, and its last
  // value.
  for (std::uint64_t biased = 1; biased <= 2046; ++biased) {
    values.push_back(numeric::double_from_bits(biased << 52));
    // The shift binds tighter than the bitwise or, so this is the exponent field joined to 52 set
    // fraction bits: the last value before the next power of two. At 2046 it is the largest finite
    // binary64.
    values.push_back(numeric::double_from_bits(biased << 52 | ((std::uint64_t{1} << 52) - 1)));
  }
  // With a zero exponent field the bits are a plain count of 2^-1074. Starting at 1 leaves out
  // zero.
  for (std::uint64_t fraction = 1; fraction <= 3000; ++fraction)
    values.push_back(numeric::double_from_bits(fraction));
  // Next to a power of ten the decimal exponent changes and a run of nines may carry into it. The
  // range stops at 300 on both sides, so no neighbour reaches zero, a subnormal or infinity.
  for (int e = -300; e <= 300; ++e) {
    const double power = std::pow(10.0, e);
    values.push_back(std::nextafter(power, 0.0));
    values.push_back(power);
    values.push_back(std::nextafter(power, INFINITY));
  }
  // The last literal is 2^53 + 1, which binary64 cannot hold; it lies midway between two values
  // and is read as the even one, 9007199254740992.
  for (double v : {0.1, 0.2, 0.3, 1.0 / 3.0, 2.5, 0.125, 123.456, 5e-324, 1.7976931348623157e308,
                   9007199254740993.0})
    values.push_back(v);
  // The standard fixes the output of this generator, so one seed gives the same sample with every
  // library and a failure comes back on the next run.
  std::mt19937_64 random(160);
  while (random_count-- > 0) {
    // The mask clears the sign bit, which leaves only magnitudes.
    const double value = numeric::double_from_bits(random() & 0x7FFFFFFFFFFFFFFF);
    // The count is of draws, not of values kept: an infinity, a NaN or a zero is dropped without a
    // replacement, so the vector may get slightly fewer than random_count.
    if (std::isfinite(value) && value != 0) values.push_back(value);
  }
  return values;
}

TEST(BinaryBits, BothWaysAndInConstantExpressions) {
  static_assert(numeric::bits_of(1.0) == 0x3FF0000000000000);
  static_assert(numeric::bits_of(-0.0) == 0x8000000000000000);
  static_assert(numeric::double_from_bits(0x4000000000000000) == 2.0);
  // The payload of a NaN has to survive the round trip. The comparison is made on bits because a
  // NaN is unequal even to itself.
  static_assert(numeric::bits_of(numeric::double_from_bits(0x7FF8000000000001)) ==
                0x7FF8000000000001);
  // Zero, the smallest and largest subnormals, an ordinary value, the largest finite value and
  // minus infinity: the edges of each kind of exponent field.
  const std::uint64_t patterns[] = {
      0, 1, 0x000FFFFFFFFFFFFF, 0x3FB999999999999A, 0x7FEFFFFFFFFFFFFF, 0xFFF0000000000000};
  for (std::uint64_t bits : patterns) {
    SCOPED_TRACE(bits);
    EXPECT_EQ(numeric::bits_of(numeric::double_from_bits(bits)), bits);
  }
  EXPECT_EQ(numeric::double_from_bits(0x3FB999999999999A), 0.1);
}

TEST(RoundedDigits, WorkedValues) {
  struct Case {
    double value;
    int precision;
    RoundedDigits digits;
  };
  // The row for 999999.5 shows a carry: six digits leave a tie between 999999 and 1000000, the
  // even one wins, and since it has seven digits the significand becomes 100000 and the exponent
  // goes from 5 to 6. The count stays at the precision asked for.
  const Case cases[] = {
      {1.0, 1, {1, 0, 1}},
      {9.5, 1, {1, 1, 1}},      // rounds up into the next power of ten
      {0.125, 2, {12, -1, 2}},  // exact tie, to even
      {0.375, 2, {38, -1, 2}},  // exact tie, to even
      {2.5, 1, {2, 0, 1}},
      {3.5, 1, {4, 0, 1}},
      {0.1, 17, {10000000000000001, -1, 17}},
      {0.1, 16, {1000000000000000, -1, 16}},
      {1e23, 17, {99999999999999992, 22, 17}},
      {1e23, 16, {9999999999999999, 22, 16}},  // 99999999999999991611392
      {5e-324, 3, {494, -324, 3}},
      {1.7976931348623157e308, 5, {17977, 308, 5}},
      {999999.5, 6, {100000, 6, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.value) + " to " + std::to_string(c.precision));
    const RoundedDigits got = numeric::rounded_decimal_digits(c.value, c.precision);
    // EXPECT rather than ASSERT lets the remaining rows run after a wrong one.
    EXPECT_TRUE(same(got, c.digits)) << text_of(got);
  }
}

TEST(RoundedDigits, EveryPrecisionMatchesTheLibrary) {
  const std::vector<double> values = sample_values(100000);
  // Seventeen significant digits are enough to tell any two binary64 values apart, so the sweep
  // ends there.
  for (int precision = 1; precision <= 17; ++precision) {
    SCOPED_TRACE(precision);
    for (double value : values) {
      const RoundedDigits got = numeric::rounded_decimal_digits(value, precision);
      const RoundedDigits wanted = library_rounded(value, precision);
      // Stops at the first mismatch; a systematic error would otherwise print a message for a
      // large part of the sample.
      ASSERT_TRUE(same(got, wanted))
          << describe(value) << ": got " << text_of(got) << ", wanted " << text_of(wanted);
    }
  }
}

TEST(RoundedDigits, TiesAtEveryPrecisionGoToEven) {
  // k + 1/2 and k + 1/4 scaled by powers of two: exact ties in the digit after
  // the last kept one, at precisions from 1 to 17.
  std::mt19937_64 random(17);
  for (int i = 0; i < 200000; ++i) {
    // The shift is 11 to 60, so k has at most 53 bits and often far fewer, which spreads the
    // values over many decimal lengths.
    const std::uint64_t k = random() >> (11 + random() % 50);
    // An odd number over 2^j has exactly j decimals and ends in 5. With k = 2 and j = 1 the value
    // is 2.5, a tie at precision 1 that goes to 2; with k = 1 it is 1.5, which also goes to 2. The
    // precision is drawn independently, so only some draws are ties and the rest are ordinary
    // roundings.
    const double value =
        std::ldexp(static_cast<double>(2 * k + 1), -static_cast<int>(1 + random() % 4));
    if (value == 0) continue;
    const int precision = 1 + static_cast<int>(random() % 17);
    const RoundedDigits got = numeric::rounded_decimal_digits(value, precision);
    const RoundedDigits wanted = library_rounded(value, precision);
    ASSERT_TRUE(same(got, wanted)) << describe(value) << " to " << precision << ": got "
                                   << text_of(got) << ", wanted " << text_of(wanted);
  }
}

TEST(ShortestDigits, WorkedValues) {
  struct Case {
    double value;
    RoundedDigits digits;
  };
  // 1e23 tests the end of the interval: the binary64 is 99999999999999991611392, and 1e23 lies
  // 2^23 above it, exactly half the spacing of 2^24. It reads back as this value only because ties
  // go to the even significand, so the end must count as inside. For 1.5e-323, three units of
  // 2^-1074, one digit is too few: 1e-323 reads back as two units and 2e-323 as four.
  const Case cases[] = {
      {1.0, {1, 0, 1}},
      {0.1, {1, -1, 1}},
      {0.3, {3, -1, 1}},
      {0.1 + 0.2, {30000000000000004, -1, 17}},
      {123.456, {123456, 2, 6}},
      {1e23, {1, 23, 1}},
      {5e-324, {5, -324, 1}},
      {1e-323, {1, -323, 1}},
      {1.5e-323, {15, -323, 2}},
      {2.2250738585072014e-308, {22250738585072014, -308, 17}},
      {1.7976931348623157e308, {17976931348623157, 308, 17}},
      {9007199254740992.0, {9007199254740992, 15, 16}},
      {std::ldexp(1.0, 60), {1152921504606847, 18, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.value));
    const RoundedDigits got = numeric::shortest_decimal_digits(c.value);
    EXPECT_TRUE(same(got, c.digits)) << text_of(got);
  }
}

TEST(ShortestDigits, MatchTheLibrary) {
  std::vector<double> values = sample_values(1000000);
  // The smallest subnormals, where a one-digit answer may lie below a power of ten.
  for (std::uint64_t fraction = 1; fraction <= 100000; ++fraction)
    values.push_back(numeric::double_from_bits(fraction));
  for (double value : values) {
    const RoundedDigits got = numeric::shortest_decimal_digits(value);
    const RoundedDigits wanted = library_shortest(value);
    ASSERT_TRUE(same(got, wanted))
        << describe(value) << ": got " << text_of(got) << ", wanted " << text_of(wanted);
  }
}

// The routes of the shortest digits apart: whole numbers below 2^53, taken
// from their own bits, with and without trailing zeros; values around 1 to
// 2^53, whose scale 10^p the power table holds exactly (0 <= p <= 55); the
// narrow intervals at the bottom of each binade; and the steps a table of
// 10^7 minutes writes (i / 10^7, 0.8 mm a minute summed). The library's
// shortest text is the oracle.
TEST(ShortestDigits, MatchTheLibraryOnEachRoute) {
  std::mt19937_64 random(35);
  std::vector<double> values;
  // Trailing zeros must move into the exponent: 1200 has to give {12, 3, 2}.
  for (int n = 1; n <= 100000; ++n) values.push_back(n);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t whole = random() >> (11 + random() % 50);
    values.push_back(static_cast<double>(whole));
    // At most 99999 * 10^10, which is below 2^53, so the product is exact and ends in at least ten
    // zeros.
    values.push_back(static_cast<double>(whole % 100000) * 1e10);
    // Binary exponents from -182 to 0 of a 53-bit significand.
    const auto q = static_cast<int>(random() % 183);
    // Setting bit 52 makes the integer exactly 53 bits long whatever was drawn. The values run
    // from [2^52, 2^53) at q = 0 down to [2^-130, 2^-129) at q = 182.
    values.push_back(std::ldexp(static_cast<double>((random() >> 11) | 1ULL << 52), -q));
  }
  for (int biased = 1; biased <= 2046; ++biased) {
    const std::uint64_t bottom = static_cast<std::uint64_t>(biased) << 52;
    // Step 0 is the power of two itself, whose neighbour below is half as far away as the one
    // above, except in the lowest normal binade. Steps 1 to 3 have equal gaps on both sides.
    for (std::uint64_t step = 0; step < 4; ++step)
      values.push_back(numeric::double_from_bits(bottom + step));
  }
  double depth = 0;
  for (int i = 1; i <= 300000; ++i) {
    values.push_back(i / 1e7);
    // The step is 13421773 / 2^24, the binary32 nearest 0.8. The sums stay exact, since 300000 *
    // 13421773 is about 4 * 10^12, well below 2^53. A plain 0.8 would give other values.
    depth += 0.800000011920928955078125;
    values.push_back(depth);
    // Divides first and multiplies second, so two roundings act on the value; reordering the
    // expression would change the sample.
    values.push_back(depth / 10000000 * 3);
  }
  for (double value : values) {
    if (value == 0) continue;  // drawn now and then; the digits are of magnitudes above 0
    const RoundedDigits got = numeric::shortest_decimal_digits(value);
    const RoundedDigits wanted = library_shortest(value);
    ASSERT_TRUE(same(got, wanted))
        << describe(value) << ": got " << text_of(got) << ", wanted " << text_of(wanted);
  }
}

// The external decimal-to-binary64 cases, when CMake found them beside the
// project: the shortest digits of every value they name.
TEST(ShortestDigits, AgreesWithParseNumberTestData) {
  const char* path = std::getenv("PLUVO_PARSE_CASES");
  // Skipping returns from the test and reports it as skipped, so a run without the data does not
  // look like a pass.
  if (path == nullptr) GTEST_SKIP() << "PLUVO_PARSE_CASES is not set";
  std::ifstream file(path);
  if (!file) GTEST_SKIP() << "cannot open " << path;
  std::string line;
  int cases = 0;
  while (std::getline(file, line)) {
    const std::size_t tab = line.find('\t');
    // The bits are the text before the first tab, in hexadecimal, and the rest of the line serves
    // only the failure message. A line without a tab, even a blank one, ends the test.
    ASSERT_NE(tab, std::string::npos) << line;
    const double value = numeric::double_from_bits(std::stoull(line.substr(0, tab), nullptr, 16));
    if (!std::isfinite(value) || value == 0) continue;
    // Negative cases are tested by their magnitude, as the digits carry no sign.
    const double magnitude = std::fabs(value);
    const RoundedDigits got = numeric::shortest_decimal_digits(magnitude);
    const RoundedDigits wanted = library_shortest(magnitude);
    ASSERT_TRUE(same(got, wanted))
        << line << ": got " << text_of(got) << ", wanted " << text_of(wanted);
    ++cases;
  }
  // A file that is empty, or holds nothing but zeros and non-finite values, fails here instead of
  // passing with nothing compared.
  EXPECT_GT(cases, 0);
}

// The comparisons behind the undecided cases, on values whose answer is known.
TEST(ExactCompare, IntegerTests) {
  struct Case {
    std::uint64_t c;
    int e, p;
    bool integer;
  };
  // c * 2^e * 10^p with a negative p is whole only if 5^-p divides c and enough twos remain.
  // 7450580596923828125 is 5^27, so with e = 27 and p = -27 the product is 1, and with e = 26 it
  // is 1/2. 5^28 exceeds 64 bits, so at p = -28 no nonzero c can be whole, however large e is.
  const Case cases[] = {
      {3, 0, 0, true},
      {3, -1, 0, false},
      {4, -2, 0, true},
      {1, 0, 5, true},
      {1, -5, 5, true},
      {1, -6, 5, false},
      {25, 0, -2, false},
      {100, 0, -2, true},
      {25, 2, -2, true},
      {125, 3, -3, true},
      {125, 2, -3, false},
      {7450580596923828125, 27, -27, true},
      {7450580596923828125, 26, -27, false},
      {1, 3000, -28, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.c) + " * 2^" + std::to_string(c.e) + " * 10^" +
                 std::to_string(c.p));
    EXPECT_EQ(numeric::exact::is_integer(c.c, c.e, c.p), c.integer);
  }
}

TEST(ExactCompare, AtLeastOnKnownProducts) {
  struct Case {
    std::uint64_t c;
    int e, p;
    std::uint64_t u;
    bool at_least;
  };
  // Rows come in pairs around the true product, and equality counts as at least: 10^19 / 2 passes
  // for 5000000000000000000 and fails for one more. 10^340 is beyond binary64, so these answers
  // cannot be checked in floating point.
  const Case cases[] = {
      {1, 0, 0, 1, true},
      {1, 0, 0, 2, false},
      {3, -1, 0, 1, true},  // 1.5
      {3, -1, 0, 2, false},
      {1, 0, 19, 10000000000000000000u, true},
      {1, -1, 19, 5000000000000000000u, true},
      {1, -1, 19, 5000000000000000001u, false},
      // 2^-1074 * 10^340 = 4.94...e16
      {1, -1074, 340, 49406564584124654, true},
      {1, -1074, 340, 49406564584124655, false},
      // (2^53 - 1) * 2^971 / 10^291 = 1.797...e17
      {9007199254740991, 971, -291, 179769313486231570, true},
      {9007199254740991, 971, -291, 179769313486231571, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.c) + " * 2^" + std::to_string(c.e) + " * 10^" +
                 std::to_string(c.p) + " >= " + std::to_string(c.u));
    EXPECT_EQ(numeric::exact::at_least(c.c, c.e, c.p, c.u), c.at_least);
  }
}

// floor(m * 2^e * 10^p) of random binary64 significands at scales across the
// table, worked out in exact rational arithmetic (Python's Fraction): at
// least the floor, and not at least one more.
TEST(ExactCompare, AtLeastOnEachSideOfWorkedFloors) {
  struct Case {
    std::uint64_t m;
    int e, p;
    std::uint64_t floor;
  };
  // Every floor is far below 2^64, so adding 1 in the second check cannot wrap around.
  const Case cases[] = {
      {5065877316010520u, -1006, 305, 738718592942711300u},
      {6322877392281326u, -687, 209, 984708619074302913u},
      {7596942104637824u, 1080, -323, 984088448143282113u},
      {8951399913705001u, 223, -65, 1206646321349118331u},
      {8613989433006095u, -1012, 307, 1962676500975527085u},
      {7946732328998760u, 453, -134, 1848317692264997039u},
      {8193928723117858u, -1082, 328, 1581382299439205134u},
      {5167571399177507u, 868, -259, 1017004143237529208u},
      {6380405250864942u, -358, 110, 1086700372846402127u},
      {7751991619037670u, 1054, -315, 1496334620773898542u},
      {6318258029011202u, 1120, -335, 899896373355257532u},
      {4791057182769823u, 546, -162, 1103593126400431142u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.m) + " * 2^" + std::to_string(c.e) + " * 10^" +
                 std::to_string(c.p));
    // The two calls together place the product in [floor, floor + 1). Either one alone would pass
    // for a function that gave a constant answer.
    EXPECT_TRUE(numeric::exact::at_least(c.m, c.e, c.p, c.floor));
    EXPECT_FALSE(numeric::exact::at_least(c.m, c.e, c.p, c.floor + 1));
  }
}

TEST(ExactCompare, DecimalTextAgainstABinaryMidpoint) {
  struct Case {
    const char* digits;
    std::int64_t exponent;
    // Set when nonzero digits follow the given text. They break a tie upwards, as in the second
    // row, but are worth less than one unit of the last digit, so a text one unit below the
    // midpoint still compares as less.
    bool more;
    std::uint64_t mid;
    int mid_exponent;
    // The text against mid * 2^mid_exponent: -1 below, 0 equal, 1 above. The check is for these
    // exact values, not just for a sign.
    int sign;
  };
  // 9007199254740993 is 2^53 + 1, a midpoint that needs 54 bits. The rows with six more digits
  // differ from it by 10^-6 and exceed 64 bits as integers, so neither a binary64 nor a 64-bit
  // integer could separate them.
  const Case cases[] = {
      {"5", -1, false, 1, -1, 0},  // 0.5 = 1 * 2^-1
      {"5", -1, true, 1, -1, 1},
      {"0.49999", -5, false, 1, -1, -1},  // digits as one integer, the point skipped
      {"0.50001", -5, false, 1, -1, 1},
      {"000.5000", -4, false, 1, -1, 0},
      {"9007199254740993", 0, false, 9007199254740993, 0, 0},
      {"9007199254740992999999", -6, false, 9007199254740993, 0, -1},
      {"9007199254740993000001", -6, false, 9007199254740993, 0, 1},
      // The midpoint below the smallest subnormal, 2^-1075 = 5^1075 * 10^-1075,
      // all its 752 digits, and the number one unit below it in the last one.
      {"2470328229206232720882843964341106861825299013071623822127928412503377536351043759326499181"
       "8081799618989828234772285886546332835517796989819938739800539093906315035659515570226392290"
       "8583924491051844359318028499365361525003193704576782492193656236698636584807570015857692699"
       "0370631192827955855133292783433840935197801553124659726357957462276646527282722005637400648"
       "5499977096599470454020828166226237857393450736339007967761930577506740176324673600968951340"
       "5355374585166611342237666786041621596804619144672918403005300575308490487653917113865916462"
       "3952491262365388187963623937328042389101867234849766823508986338858792562830275599565752445"
       "5507255189313690836254779186948667994968324049705821028513185451396213837722826145437693412"
       "532098591327667236328125",
       -1075, false, 1, -1075, 0},
      {"2470328229206232720882843964341106861825299013071623822127928412503377536351043759326499181"
       "8081799618989828234772285886546332835517796989819938739800539093906315035659515570226392290"
       "8583924491051844359318028499365361525003193704576782492193656236698636584807570015857692699"
       "0370631192827955855133292783433840935197801553124659726357957462276646527282722005637400648"
       "5499977096599470454020828166226237857393450736339007967761930577506740176324673600968951340"
       "5355374585166611342237666786041621596804619144672918403005300575308490487653917113865916462"
       "3952491262365388187963623937328042389101867234849766823508986338858792562830275599565752445"
       "5507255189313690836254779186948667994968324049705821028513185451396213837722826145437693412"
       "532098591327667236328124",
       -1075, false, 1, -1075, -1},
      {"2470328229206232720882843964341106861825299013071623822127928412503377536351043759326499181"
       "8081799618989828234772285886546332835517796989819938739800539093906315035659515570226392290"
       "8583924491051844359318028499365361525003193704576782492193656236698636584807570015857692699"
       "0370631192827955855133292783433840935197801553124659726357957462276646527282722005637400648"
       "5499977096599470454020828166226237857393450736339007967761930577506740176324673600968951340"
       "5355374585166611342237666786041621596804619144672918403005300575308490487653917113865916462"
       "3952491262365388187963623937328042389101867234849766823508986338858792562830275599565752445"
       "5507255189313690836254779186948667994968324049705821028513185451396213837722826145437693412"
       "532098591327667236328124",
       -1075, true, 1, -1075, -1},
  };
  for (const Case& c : cases) {
    // Cut to 40 characters to keep the trace of the 752-digit rows readable.
    SCOPED_TRACE(std::string(c.digits).substr(0, 40) + " e" + std::to_string(c.exponent));
    const std::string digits = c.digits;
    // The digits are passed as a pointer range whose end is one past the last character, so the
    // string must outlive the call.
    EXPECT_EQ(numeric::exact::compare_with_binary(digits.data(), digits.data() + digits.size(),
                                                  c.exponent, c.more, c.mid, c.mid_exponent),
              c.sign);
  }
}

}  // namespace
