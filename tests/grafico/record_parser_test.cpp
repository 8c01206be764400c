/*
 * Checks the reading of 25-character number fields and of whole records built from two such
 * fields. Tables of hand-written texts fix which spellings are accepted, which are refused and
 * which error a faulty record gives. A random sweep then compares the field parser with
 * std::from_chars on text made by snprintf. Accepted numbers other than NaN are compared by their
 * bits, so a result that is off by one unit in the last place fails.
 */
#include "grafico/record_parser.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "support/doubles.h"

namespace {

using grafico::parse_field;
using grafico::parse_record;
using grafico::RecordError;
using grafico::Row;
using support::bits_of;
using support::describe;

constexpr double infinity = std::numeric_limits<double>::infinity();

struct FieldCase {
  const char* field;  // 25 characters, as pluvo writes them
  double value;
};

// Fields of both forms, the worked files' and the edges of each form.
const FieldCase field_cases[] = {
    // fixed form
    {"  0.0000000000000000     ", 0.0},
    {" -0.0000000000000000     ", -0.0},
    {"  0.16666666666666666    ", 1.0 / 6.0},
    {" 0.33333333333333331     ", 1.0 / 3.0},
    {" 0.50000000000000000     ", 0.5},
    {" 0.10000000000000001     ", 0.1},
    {"-0.10000000000000001     ", -0.1},
    {"  1.0000000000000000     ", 1.0},
    {"  60.000000000000000     ", 60.0},
    {"  38.999996185302720     ", 38.99999618530272},
    {"  123.45600000000000     ", 123.456},
    {" -2.5000000000000000     ", -2.5},
    {"  10000000000000000.     ", 1e16},
    {"  99999999999999984.     ", 99999999999999984.0},
    {"  9.9999999999999982     ", 9.9999999999999982},
    // exponent form
    {"  6.0000001763304070E-002", 6.0000001763304070e-2},
    {"  5.0000000000000003E-002", 0.05},
    {"  9.9999999999999992E-002", 9.9999999999999992e-2},
    {"  1.0000000000000001E-005", 1e-5},
    {"  1.0000000000000000E+017", 1e17},
    {" -1.0000000000000000E+017", -1e17},
    {"  4.9406564584124654E-324", std::numeric_limits<double>::denorm_min()},
    {"  1.7976931348623157E+308", std::numeric_limits<double>::max()},
    {"  2.2250738585072014E-308", std::numeric_limits<double>::min()},
    // special values
    {"                 Infinity", infinity},
    {"                -Infinity", -infinity},
};

TEST(RecordParser, ReadsEveryFieldFormToTheExactValue) {
  for (const FieldCase& c : field_cases) {
    SCOPED_TRACE(std::string("field \"") + c.field + "\"");
    // Guards the table itself: a literal with a blank too many or too few stops the test here
    // instead of looking like a parser error.
    ASSERT_EQ(std::string(c.field).size(), textio::real_field_width);
    // A start value that no case expects, so a parser that returns true without storing anything
    // is caught, even for the zero fields.
    double value = 12345;
    ASSERT_TRUE(parse_field(c.field, value));
    // Comparing bits tells -0.0 from 0.0, which == would treat as equal.
    EXPECT_EQ(bits_of(value), bits_of(c.value)) << describe(value) << " vs " << describe(c.value);
  }
}

TEST(RecordParser, ReadsNaN) {
  double value = 0;
  ASSERT_TRUE(parse_field("                      NaN", value));
  // NaN is unequal even to itself and has many bit patterns, so it can't be a row of the table
  // above and is tested by its class alone.
  EXPECT_TRUE(std::isnan(value));
}

// Texts pluvo never writes, and fields that hold no single number.
const char* const rejected_fields[] = {
    "                         ",  // blank
    "  1.0000000000000000  2.0",  // two numbers
    "                      inf",  // the C library's spellings
    "                      nan",  "                 infinity", "                     -NaN",
    "  +1.0000000000000000     ",
    "  1,5000000000000000     ",  // a decimal comma
    "  0x1.8p+1               ",  // hexadecimal
    "  1.0000000000000000E+999",  // beyond binary64
    "  1.0.0                  ",  "  --1.000000000000000    ", "  1.0000000000000000E    ",
    "  .                      ",  "  E+005                  ", "  1.00000000000000\t0     ",
};

TEST(RecordParser, RejectsFieldsThatHoldNoNumber) {
  for (const char* field : rejected_fields) {
    SCOPED_TRACE(std::string("field \"") + field + "\"");
    double value = 0;
    EXPECT_FALSE(parse_field(field, value));
  }
}

// Over values of every magnitude, in the fixed and the exponent forms and at
// 17 or fewer digits: a field reads to what the standard library's
// correctly rounded conversion gives for its text.
TEST(RecordParser, ReadsAsTheLibraryConversionDoes) {
  // The fixed seed makes each run of a build draw the same values, so a failure can be repeated.
  std::mt19937_64 random(20261222);
  const char* const formats[] = {"%25.17G", "%25.16E", "%25.9G", "%25.3G", "%25.17f"};
  for (int i = 0; i < 100000; ++i) {
    double value = 0;
    std::uint64_t bits = random();
    std::memcpy(&value, &bits, sizeof value);
    // Raw bit patterns spread over the whole exponent range and seldom land near 1, where %G
    // writes the fixed form. Every odd turn therefore takes an integer below 2^53, which a double
    // holds exactly, and scales it by 2^-60 to 2^19, giving values below 2^72. As 2 and 5 share no
    // factor, both kinds of value meet all five formats.
    if (i % 2 == 1)
      value = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 80) - 60);
    if (!std::isfinite(value)) continue;
    char field[64];
    int length = std::snprintf(field, sizeof field, formats[i % 5], value);
    // The width in the format pads short texts to 25 but never cuts long ones: 12345678.5 under
    // %25.17f takes 8 + 1 + 17 = 26 characters and is skipped. For a text longer than the buffer
    // snprintf still returns the full length, so a truncated one is skipped too.
    if (length != 25) continue;  // too long for the field in that form
    std::string text(field, 25);
    SCOPED_TRACE(text);
    // std::from_chars doesn't skip leading blanks, so it has to start at the first other
    // character.
    std::size_t first = text.find_first_not_of(' ');
    double expected = 0;
    // The expected number comes from the text, not from value: %25.3G drops digits, and the parser
    // can only be held to what was written.
    auto [end, error] = std::from_chars(text.data() + first, text.data() + 25, expected);
    ASSERT_EQ(error, std::errc());
    ASSERT_EQ(end, text.data() + 25);
    double parsed = 0;
    ASSERT_TRUE(parse_field(text, parsed));
    ASSERT_EQ(bits_of(parsed), bits_of(expected))
        << describe(parsed) << " vs " << describe(expected);
  }
}

TEST(RecordParser, ReadsARecordOfTheWorkedHyetograph) {
  Row row;
  // The 54 bytes are a blank, 25 characters, a blank, 25 characters, then CR LF. The first field
  // is thus bytes 1 to 25 and the second bytes 27 to 51, counted from 0.
  ASSERT_EQ(parse_record("   50.000000000000000        43.800001144409208     \r\n", row),
            RecordError::none);
  EXPECT_EQ(bits_of(row.first), bits_of(50.0));
  EXPECT_EQ(bits_of(row.second), bits_of(43.800001144409208));
}

struct RecordCase {
  const char* name;
  std::string record;
  RecordError expected;
};

// Where a line-end byte is missing, a blank makes up the length to 54, so the wrong byte is the
// only fault; "line feed alone" is instead one byte short, at 53.
const RecordCase record_cases[] = {
    {"line feed alone", "   50.000000000000000        43.800001144409208     \n",
     RecordError::bad_layout},
    {"carriage return missing at the end",
     "   50.000000000000000        43.800001144409208      \n", RecordError::bad_layout},
    {"line feed missing at the end", "   50.000000000000000        43.800001144409208     \r ",
     RecordError::bad_layout},
    {"no blank in front", "X  50.000000000000000        43.800001144409208     \r\n",
     RecordError::bad_layout},
    {"no blank between the fields", "   50.000000000000000     X  43.800001144409208     \r\n",
     RecordError::bad_layout},
    {"55 bytes", "   50.000000000000000        43.800001144409208      \r\n",
     RecordError::bad_layout},
    {"first field", "   50.00000000000000x        43.800001144409208     \r\n",
     RecordError::first_field},
    {"second field", "   50.000000000000000        43,800001144409208     \r\n",
     RecordError::second_field},
    {"second field blank", "   50.000000000000000                               \r\n",
     RecordError::second_field},
};

TEST(RecordParser, NamesWhatIsWrongWithARecord) {
  for (const RecordCase& c : record_cases) {
    SCOPED_TRACE(c.name);
    Row row;
    // Just the error is compared; the test fixes nothing about what row holds after a refusal.
    EXPECT_EQ(parse_record(c.record, row), c.expected);
  }
}

}  // namespace
