// The pieces of a SWMM line: values read back to the very double, times and
// intervals in the forms the engine takes, names it keeps whole.
#include "grafico/swmm_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "grafico/swmm_name.h"
#include "support/doubles.h"

namespace {

using support::bits_of;
using support::describe;

struct ValueCase {
  double value;
  const char* text;
};

const ValueCase value_cases[] = {
    // Zeros.
    {0.0, "0"},
    {-0.0, "-0"},
    // A storm's values, shortest digits.
    {2.5, "2.5"},
    {60, "60"},
    {0.1, "0.1"},
    {7.2000002115964881, "7.200000211596488"},
    {0.06000000176330407, "0.06000000176330407"},
    {1.0 / 3, "0.3333333333333333"},
    {-43.8, "-43.8"},
    // The ends of the plain form.
    {1e-10, "0.0000000001"},
    {123456789012345, "123456789012345"},
    {999999999999999.9, "999999999999999.9"},
    // Beyond them, an exponent.
    {1e-11, "1e-11"},
    {1e15, "1e+15"},
    {1.5e20, "1.5e+20"},
    {std::numeric_limits<double>::denorm_min(), "5e-324"},
    {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
};

TEST(SwmmText, ValuesHaveTheFewestDigitsAndADecimalPoint) {
  for (const ValueCase& c : value_cases) {
    SCOPED_TRACE(describe(c.value));
    EXPECT_EQ(grafico::swmm_value_text(c.value), c.text);
  }
}

// Every text reads back to the very value, whatever its magnitude.
TEST(SwmmText, ValuesReadBackExactly) {
  std::mt19937_64 random(24);
  for (int i = 0; i < 200000; ++i) {
    std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    std::string text = grafico::swmm_value_text(value);
    double back = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(error, std::errc()) << text;
    ASSERT_EQ(end, text.data() + text.size()) << text;
    ASSERT_EQ(bits_of(back), bits_of(value)) << text << " for " << describe(value);
    ASSERT_EQ(text.find(','), std::string::npos) << text;
  }
}

struct SecondsCase {
  double minutes;
  bool whole;
  std::int64_t seconds;
};

const SecondsCase seconds_cases[] = {
    {5, true, 300},
    {7, true, 420},
    {2.5, true, 150},
    {0.1, true, 6},
    {1.0 / 60, true, 1},
    {1.0 / 3, true, 20},
    {1440, true, 86400},
    // A table's first time carries a unit or two in the last place.
    {2.5000000000000004, true, 150},
    {4.999999999999999, true, 300},
    // Not whole seconds.
    {0.33333, false, 0},
    {0.0083333, false, 0},
    {2.501, false, 0},
    {0.004, false, 0},
    // No interval at all.
    {0, false, 0},
    {-5, false, 0},
    {std::numeric_limits<double>::quiet_NaN(), false, 0},
    {std::numeric_limits<double>::infinity(), false, 0},
    {1e300, false, 0},
};

TEST(SwmmText, IntervalsOfWholeSecondsOnly) {
  for (const SecondsCase& c : seconds_cases) {
    SCOPED_TRACE(describe(c.minutes));
    std::int64_t seconds = -1;
    EXPECT_EQ(grafico::whole_seconds(c.minutes, seconds), c.whole);
    if (c.whole) {
      EXPECT_EQ(seconds, c.seconds);
    }
  }
}

struct TimeCase {
  std::int64_t seconds;
  bool with_seconds;
  const char* text;
};

const TimeCase time_cases[] = {
    {0, false, "0:00"},        {300, false, "0:05"},    {420, false, "0:07"},
    {150, true, "0:02:30"},    {0, true, "0:00:00"},    {3599, true, "0:59:59"},
    {5400, false, "1:30"},     {86340, false, "23:59"}, {90000, false, "25:00"},
    {360000, false, "100:00"},
};

TEST(SwmmText, ElapsedTimesInHoursAndMinutes) {
  for (const TimeCase& c : time_cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(grafico::elapsed_time_text(c.seconds, c.with_seconds), c.text);
  }
}

struct NameCase {
  const char* wanted;
  const char* name;
};

const NameCase name_cases[] = {
    // Kept as they are.
    {"Tubarao_25anos", "Tubarao_25anos"},
    {"Tubarão", "Tubarão"},
    {"x[1]", "x[1]"},
    {"T=25", "T=25"},
    // What would split the name, start a comment, a section or a quote.
    {"tr 25", "tr_25"},
    {"a\tb\r\nc", "a_b__c"},
    {"a;b", "a_b"},
    {"[x", "_x"},
    {"\"q\"", "_q_"},
    {"a\x7F", "a_"},
    // None at all.
    {"", "PLUVO"},
};

TEST(SwmmName, TurnedIntoOnePlainToken) {
  for (const NameCase& c : name_cases) {
    SCOPED_TRACE(c.wanted);
    EXPECT_EQ(grafico::plain_swmm_name(c.wanted), c.name);
  }
}

TEST(SwmmName, TheGageCarriesTheInterval) {
  EXPECT_EQ(grafico::gage_name("PLUVO", 300), "PLUVO_5min");
  EXPECT_EQ(grafico::gage_name("PLUVO", 420), "PLUVO_7min");
  EXPECT_EQ(grafico::gage_name("PLUVO", 150), "PLUVO_150s");
  EXPECT_EQ(grafico::gage_name("T25", 86400), "T25_1440min");
}

}  // namespace
