// Decimal text of at most 19 digits to binary64, against worked bit patterns,
// constructed ties and std::from_chars, in every rounding mode.
#include "numeric/decimal_parse.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cfenv>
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

namespace {

std::uint64_t bits_of(double value) { return std::bit_cast<std::uint64_t>(value); }

std::string describe(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a (bits %016llx)", value,
                static_cast<unsigned long long>(bits_of(value)));
  return text;
}

// Fails the test when the text is refused.
double parsed(const std::string& text) {
  double value = -12345.0;
  EXPECT_TRUE(numeric::parse_decimal(text.data(), text.data() + text.size(), value)) << text;
  return value;
}

// std::from_chars, with its out-of-range results made an infinity or a zero:
// the caller says which, from the leading digit's exponent.
double library(const std::string& text, bool too_large_if_out_of_range) {
  const char* first = text.data();
  const bool negative = *first == '-';
  if (*first == '+') ++first;
  double value = 0;
  const auto result = std::from_chars(first, text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    value = too_large_if_out_of_range ? std::numeric_limits<double>::infinity() : 0.0;
    if (negative) value = -value;
  }
  return value;
}

struct Case {
  const char* text;
  std::uint64_t bits;
};

TEST(DecimalParse, WorkedValues) {
  const Case cases[] = {
      {"0.1", 0x3FB999999999999A},
      {"1", 0x3FF0000000000000},
      {"+1.5", 0x3FF8000000000000},
      {"-2.5", 0xC004000000000000},
      {"150", 0x4062C00000000000},
      {"1.5e2", 0x4062C00000000000},
      {"-3e-2", bits_of(-0.03)},
      {".5", 0x3FE0000000000000},
      {"5.", 0x4014000000000000},
      {"1123.22", bits_of(1123.22)},
      {"0.194", bits_of(0.194)},
      {"000000000000000000000000012.5000", 0x4029000000000000},  // zeros around the 19 digits
      {"1.00000000000000000000000000000000e1", 0x4024000000000000},
      {"1234567890123456789", bits_of(1234567890123456789.0)},
      {"9999999999999999999", bits_of(9999999999999999999.0)},
      {"9007199254740993", 0x4340000000000000},  // 2^53 + 1: the tie goes to the even 2^53
      {"9007199254740995", 0x4340000000000002},  // 2^53 + 3: to the even 2^53 + 4
      // Zeros keep their sign, whatever the exponent.
      {"0", 0x0000000000000000},
      {"-0", 0x8000000000000000},
      {"-0.000e999999999999999999", 0x8000000000000000},
      {"0e-5", 0x0000000000000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(bits_of(parsed(c.text)), c.bits);
  }
}

TEST(DecimalParse, SubnormalAndUnderflowBoundaries) {
  const Case cases[] = {
      {"5e-324", 0x0000000000000001},
      {"4.9406564584124654e-324", 0x0000000000000001},
      {"2.4703282292062328e-324", 0x0000000000000001},  // just above half the smallest subnormal
      {"2.4703282292062327e-324", 0x0000000000000000},  // just below it: zero
      {"-2.4703282292062327e-324", 0x8000000000000000},
      {"7.4109846876186982e-324", 0x0000000000000002},  // just above 1.5 units: 2 (rounds up)
      {"7.4109846876186981e-324", 0x0000000000000001},  // just below: 1
      {"1e-400", 0x0000000000000000},
      {"-1e-400", 0x8000000000000000},
      {"9999999999999999999e-343", 0x0000000000000000},
      {"2.2250738585072009e-308", 0x000FFFFFFFFFFFFF},  // the largest subnormal
      {"2.2250738585072014e-308", 0x0010000000000000},  // the smallest normal
      {"2.2250738585072011e-308", 0x000FFFFFFFFFFFFF},
      {"2.2250738585072012e-308", 0x0010000000000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(bits_of(parsed(c.text)), c.bits);
  }
}

TEST(DecimalParse, OverflowBoundary) {
  const Case cases[] = {
      {"1.7976931348623157e308", 0x7FEFFFFFFFFFFFFF},
      {"1.7976931348623158e308", 0x7FEFFFFFFFFFFFFF},  // below the half-way point to 2^1024
      {"1.7976931348623159e308", 0x7FF0000000000000},  // above it: infinity
      {"-1.7976931348623159e308", 0xFFF0000000000000},
      {"1e308", bits_of(1e308)},
      {"0.0000000000000000001e327", bits_of(1e308)},
      {"1e309", 0x7FF0000000000000},
      {"-1e400", 0xFFF0000000000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(bits_of(parsed(c.text)), c.bits);
  }
}

// The exact half-way points between neighbours in the binades from 2^51 to
// 2^63 written out in full: at most 19 digits, and each goes to the even one.
TEST(DecimalParse, ConstructedTiesGoToTheEvenNeighbour) {
  std::mt19937_64 random(53);
  for (int exponent = -2; exponent <= 10; ++exponent) {
    for (int i = 0; i < 2000; ++i) {
      const std::uint64_t m =
          (std::uint64_t{1} << 52) | (random() & ((std::uint64_t{1} << 52) - 1));
      // Half-way between m and m + 1 units of 2^exponent: (2m + 1) * 2^(exponent - 1).
      std::string text;
      if (exponent >= 1) {
        text = std::to_string((2 * m + 1) << (exponent - 1));
      } else {
        // (2m + 1) / 2^(1 - exponent) = (2m + 1) * 5^(1 - exponent) / 10^(1 - exponent).
        std::uint64_t scaled = 2 * m + 1;
        for (int j = 0; j < 1 - exponent; ++j) scaled *= 5;
        text = std::to_string(scaled) + "e-" + std::to_string(1 - exponent);
      }
      SCOPED_TRACE(text);
      const double low = std::ldexp(static_cast<double>(m), exponent);
      const double high = std::ldexp(static_cast<double>(m + 1), exponent);
      const double even = m % 2 == 0 ? low : high;
      ASSERT_EQ(bits_of(parsed(text)), bits_of(even));
      ASSERT_EQ(bits_of(parsed(text)), bits_of(library(text, true)));
    }
  }
}

struct RandomText {
  std::string text;
  bool too_large_if_out_of_range;
};

// 1 to 19 random digits, a point somewhere or none, an exponent from -360
// to 340 or none, a sign or none.
RandomText random_text(std::mt19937_64& random) {
  RandomText result;
  const std::uint64_t r = random();
  std::string& text = result.text;
  if (r & 1) text += (r & 2) ? '-' : '+';
  const int digits = 1 + static_cast<int>((r >> 2) % 19);
  const int point =
      (r >> 8 & 3) == 0 ? -1 : static_cast<int>((r >> 10) % static_cast<std::uint64_t>(digits + 1));
  int leading = -1;
  for (int d = 0; d < digits; ++d) {
    if (d == point) text += '.';
    const int digit = static_cast<int>(random() % 10);
    if (leading < 0 && digit != 0) leading = d;
    text += static_cast<char>('0' + digit);
  }
  if (point == digits) text += '.';
  int exponent = 0;
  if ((r >> 30 & 3) != 0) {
    exponent = static_cast<int>((r >> 32) % 701) - 360;
    text += (r >> 29 & 1) ? 'e' : 'E';
    text += std::to_string(exponent);
  }
  result.too_large_if_out_of_range = exponent + (point < 0 ? digits : point) - 1 - leading >= 0;
  return result;
}

TEST(DecimalParse, RandomTextsMatchTheLibrary) {
  std::mt19937_64 random(19);
  for (int i = 0; i < 1000000; ++i) {
    const RandomText t = random_text(random);
    double value = 0;
    ASSERT_TRUE(numeric::parse_decimal(t.text.data(), t.text.data() + t.text.size(), value))
        << t.text;
    ASSERT_EQ(bits_of(value), bits_of(library(t.text, t.too_large_if_out_of_range)))
        << t.text << " gave " << describe(value);
  }
}

// Integer arithmetic only: the same bits in every rounding mode.
TEST(DecimalParse, NoRoundingModeChangesTheResult) {
  std::mt19937_64 random(4);
  std::vector<RandomText> texts;
  for (int i = 0; i < 20000; ++i) texts.push_back(random_text(random));
  for (const char* extra :
       {"9007199254740993", "2.4703282292062328e-324", "1.7976931348623159e308", "0.1"})
    texts.push_back({extra, true});
  std::vector<std::uint64_t> nearest;
  for (const RandomText& t : texts) nearest.push_back(bits_of(parsed(t.text)));
  for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      double value = 0;
      numeric::parse_decimal(texts[i].text.data(), texts[i].text.data() + texts[i].text.size(),
                             value);
      if (bits_of(value) != nearest[i]) {
        std::fesetround(FE_TONEAREST);
        FAIL() << texts[i].text << " in mode " << mode;
      }
    }
    std::fesetround(FE_TONEAREST);
  }
}

TEST(DecimalParse, RefusesOtherTexts) {
  const char* const texts[] = {
      "",
      ".",
      "-",
      "+.",
      "e5",
      "1e",
      "1e+",
      "1x",
      "1.2.3",
      "--1",
      "1e5x",
      " 1",
      "12345678901234567891.2.",
      "12345678901234567891x",
      "0.00000000000000000000123456789012345678901e",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    double value = 42.0;
    const std::string s = text;
    EXPECT_FALSE(numeric::parse_decimal(s.data(), s.data() + s.size(), value));
    EXPECT_EQ(value, 42.0);
  }
}

// The digits are taken eight at a time where eight are there: runs of every
// length from 1 to 30 before and after the point, each read as the library
// reads it; and the same runs with one character, at each place, just
// outside the digits ('/' and ':'), far above them or a blank, refused.
TEST(DecimalParse, DigitRunsOfEveryLengthAroundEightAtATime) {
  std::mt19937_64 random(8);
  auto digits = [&](int count) {
    std::string run;
    for (int i = 0; i < count; ++i) run += static_cast<char>('0' + random() % 10);
    return run;
  };
  for (int before = 0; before <= 30; ++before) {
    for (int after = 0; after <= 30; ++after) {
      if (before + after == 0) continue;
      std::string text = digits(before);
      if (after > 0) {
        text += '.';
        text += digits(after);
      }
      if (after > 0 && random() % 2 == 0) text += "E-00" + std::to_string(random() % 10);
      SCOPED_TRACE(text);
      ASSERT_EQ(bits_of(parsed(text)), bits_of(library(text, true)));
      for (char stranger : {'/', ':', '\xFA', ' '}) {
        const std::size_t at = random() % text.size();
        if (!std::isdigit(static_cast<unsigned char>(text[at]))) continue;
        std::string broken = text;
        broken[at] = stranger;
        double value = 42.0;
        EXPECT_FALSE(numeric::parse_decimal(broken.data(), broken.data() + broken.size(), value))
            << broken;
      }
    }
  }
}

// More than 19 significant digits: the first 19 and the rest's being zero or
// not, with the exact comparison where w and w + 1 round apart.
TEST(DecimalParse, LongTextsMatchTheLibrary) {
  struct LongCase {
    std::string text;
    bool too_large_if_out_of_range;
  };
  std::vector<LongCase> cases = {
      {"12345678901234567891", true},
      {"179769313486231580793728971405303415079e269", true},
      {"0.00000000000000000000123456789012345678901", false},
      // Halfway between 1 and its successor, and a hair on either side.
      {"1.00000000000000011102230246251565404236316680908203125", true},
      {"1.00000000000000011102230246251565404236316680908203124", true},
      {"1.00000000000000011102230246251565404236316680908203126", true},
      {"1.000000000000000111022302462515654042363166809082031250000000000000000001", true},
      // Halfway between the largest finite value and 2^1024.
      {"1797693134862315807937289714053034150799341327100378269361737789804449682927647509466490179"
       "77587207096"
       "3302864166928879109465555478519404026306574886715058206819089020007083836762738548458177115"
       "31764475730"
       "2700698555713669596228429148198608349364752927190741684443655107043427115596995080930428801"
       "77904174497792",
       true},
      {"1797693134862315807937289714053034150799341327100378269361737789804449682927647509466490179"
       "77587207096"
       "3302864166928879109465555478519404026306574886715058206819089020007083836762738548458177115"
       "31764475730"
       "2700698555713669596228429148198608349364752927190741684443655107043427115596995080930428801"
       "77904174497791",
       true},
      // Two prefixes of the digits of half the smallest subnormal, both below
      // it (zero); all 752 of them (a tie, to the even zero); and a digit more.
      {"2."
       "4703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818"
       "081799618989828e-324",
       false},
      {"2."
       "4703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818"
       "08179961898982"
       "8234772285886546332835517796989819938739800539093906315035659515570226392290858392449105184"
       "435931802849936"
       "5365e-324",
       false},
      {"2."
       "4703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818"
       "0817996189898282347722858865463328355177969898199387398005390939063150356595155702263922908"
       "5839244910518443593180284993653615250031937045767824921936562366986365848075700158576926990"
       "3706311928279558551332927834338409351978015531246597263579574622766465272827220056374006485"
       "4999770965994704540208281662262378573934507363390079677619305775067401763246736009689513405"
       "3553745851666113422376667860416215968046191446729184030053005753084904876539171138659164623"
       "9524912623653881879636239373280423891018672348497668235089863388587925628302755995657524455"
       "5072551893136908362547791869486679949683240497058210285131854513962138377228261454376934125"
       "32098591327667236328125e-324",
       false},
      {"2."
       "4703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818"
       "0817996189898282347722858865463328355177969898199387398005390939063150356595155702263922908"
       "5839244910518443593180284993653615250031937045767824921936562366986365848075700158576926990"
       "3706311928279558551332927834338409351978015531246597263579574622766465272827220056374006485"
       "4999770965994704540208281662262378573934507363390079677619305775067401763246736009689513405"
       "3553745851666113422376667860416215968046191446729184030053005753084904876539171138659164623"
       "9524912623653881879636239373280423891018672348497668235089863388587925628302755995657524455"
       "5072551893136908362547791869486679949683240497058210285131854513962138377228261454376934125"
       "320985913276672363281251e-324",
       false},
      // The midpoint of most digits there is, 768: (2^54 - 1) * 2^-1075, just
      // below 2^-1021 (a tie, to the even 2^-1021); its last digit one less
      // (below it); and a nonzero digit after all 768 (above it). A bound of
      // fewer compared digits gets the second wrong.
      {"4."
       "4501477170144025191476425140415360401540355268139774785767535266120266568349951413708126829"
       "2064610"
       "8478216498644075432112022520600248054754383669592785539442874157981673065597808863699729465"
       "008220934"
       "5461693939556240574324731139358717913147037364055774449896230603026352327326665938919068627"
       "384443806"
       "1610757538988082348741561964516148197776110323581423800429751880383178430296416384978052662"
       "540451464"
       "2369501543722904448192425263397247277553720283676122331404527553281815296388871072108672747"
       "455956029"
       "1862013573209842350335698170430223195347466466783839664426537070382566775697838267614310656"
       "819420077"
       "5798725448137345332679521829966869966268975935330693818311826037979822904224956476109468201"
       "955118135"
       "219258317189939548603786162277173854562306587467901408672332763671875e-308",
       false},
      {"4."
       "4501477170144025191476425140415360401540355268139774785767535266120266568349951413708126829"
       "2064610"
       "8478216498644075432112022520600248054754383669592785539442874157981673065597808863699729465"
       "008220934"
       "5461693939556240574324731139358717913147037364055774449896230603026352327326665938919068627"
       "384443806"
       "1610757538988082348741561964516148197776110323581423800429751880383178430296416384978052662"
       "540451464"
       "2369501543722904448192425263397247277553720283676122331404527553281815296388871072108672747"
       "455956029"
       "1862013573209842350335698170430223195347466466783839664426537070382566775697838267614310656"
       "819420077"
       "5798725448137345332679521829966869966268975935330693818311826037979822904224956476109468201"
       "955118135"
       "219258317189939548603786162277173854562306587467901408672332763671874e-308",
       false},
      {"4."
       "4501477170144025191476425140415360401540355268139774785767535266120266568349951413708126829"
       "2064610"
       "8478216498644075432112022520600248054754383669592785539442874157981673065597808863699729465"
       "008220934"
       "5461693939556240574324731139358717913147037364055774449896230603026352327326665938919068627"
       "384443806"
       "1610757538988082348741561964516148197776110323581423800429751880383178430296416384978052662"
       "540451464"
       "2369501543722904448192425263397247277553720283676122331404527553281815296388871072108672747"
       "455956029"
       "1862013573209842350335698170430223195347466466783839664426537070382566775697838267614310656"
       "819420077"
       "5798725448137345332679521829966869966268975935330693818311826037979822904224956476109468201"
       "955118135"
       "2192583171899395486037861622771738545623065874679014086723327636718750000000000000000000000"
       "001e-308",
       false},
      {"9007199254740993.000000000000000000000000000000000000000000000000000000001", true},
      {"9007199254740992.999999999999999999999999999999999999999999999999999999999", true},
      {"-0."
       "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000001234567890123456789012345",
       false},
  };
  // Random long texts: 20 to 60 digits around a random binary64's exact
  // digits, which makes w and w + 1 round apart now and then.
  std::mt19937_64 random(20);
  for (int i = 0; i < 20000; ++i) {
    std::string digits;
    const int count = 20 + static_cast<int>(random() % 41);
    for (int d = 0; d < count; ++d)
      digits += static_cast<char>('0' + (d == 0 ? 1 + random() % 9 : random() % 10));
    const int exponent = static_cast<int>(random() % 640) - 340;
    cases.push_back({digits + "e" + std::to_string(exponent), exponent + count - 1 >= 0});
  }
  for (const LongCase& c : cases) {
    double value = 0;
    ASSERT_TRUE(numeric::parse_decimal(c.text.data(), c.text.data() + c.text.size(), value))
        << c.text;
    ASSERT_EQ(bits_of(value), bits_of(library(c.text, c.too_large_if_out_of_range)))
        << c.text << " gave " << describe(value);
  }
}

// The external decimal-to-binary64 cases, when CMake found them beside the
// project: every text and its negation.
TEST(DecimalParse, AgreesWithParseNumberTestData) {
  const char* path = std::getenv("PLUVO_PARSE_CASES");
  if (path == nullptr) GTEST_SKIP() << "PLUVO_PARSE_CASES is not set";
  std::ifstream file(path);
  if (!file) GTEST_SKIP() << "cannot open " << path;
  std::string line;
  int cases = 0;
  while (std::getline(file, line)) {
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const std::uint64_t bits = std::stoull(line.substr(0, tab), nullptr, 16);
    const std::string text_written = line.substr(tab + 1);
    std::string negated = text_written;
    negated.insert(negated.begin(), '-');
    for (const std::string& text : {text_written, negated}) {
      double value = 0;
      ASSERT_TRUE(numeric::parse_decimal(text.data(), text.data() + text.size(), value)) << text;
      ASSERT_EQ(bits_of(value), text[0] == '-' ? bits | 0x8000000000000000 : bits) << text;
    }
    ++cases;
  }
  EXPECT_GT(cases, 0);
}

}  // namespace
