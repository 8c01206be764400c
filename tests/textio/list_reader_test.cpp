// List input: values, null values, repeats, line ends and every failure, read
// through string sources.
#include "textio/list_reader.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/doubles.h"
#include "support/regex.h"
#include "support/string_source.h"

namespace {

using namespace std::string_literals;
using support::bits_of;
using support::describe;
using support::from_bits;
using support::StringSource;
using textio::ListReader;

constexpr std::size_t whole = 80;    // the size of every request
constexpr std::size_t one_byte = 1;  // a refill for every character

// A statement shape is a run of 'i' (integer item) and 'r' (real item);
// statements are joined by '|' and numbered 10, 20, 30... in failure reports.
int statement_line(int index) { return 10 * (index + 1); }

// Distinct start values, so that an item left unchanged is told apart.
double sentinel(std::size_t index, char kind) {
  return kind == 'i' ? -1000.0 - static_cast<double>(index) : -1000.25 - static_cast<double>(index);
}

struct Item {
  char kind;
  std::int32_t integer;
  double real;
};

std::vector<Item> run(std::string_view shape, StringSource& source) {
  ListReader reader(source, 5, "stdin");
  std::vector<Item> items;
  items.reserve(shape.size());  // the references handed out stay valid
  int statement = 0;
  reader.begin_read(statement_line(statement));
  for (char kind : shape) {
    if (kind == '|') {
      reader.end_read();
      reader.begin_read(statement_line(++statement));
      continue;
    }
    const double start = sentinel(items.size(), kind);
    items.push_back({kind, static_cast<std::int32_t>(start), start});
    if (kind == 'i') reader.read_integer(items.back().integer);
    else reader.read_real(items.back().real);
  }
  reader.end_read();
  return items;
}

std::vector<Item> run(std::string_view shape, std::vector<std::string> segments, std::size_t piece,
                      bool trace = false) {
  StringSource source(std::move(segments), piece, trace);
  return run(shape, source);
}

// Expected item values; `kept` means the item keeps its start value.
using Expected = std::vector<std::optional<double>>;
constexpr std::nullopt_t kept = std::nullopt;
const double inf = std::numeric_limits<double>::infinity();
const double nan_plus = from_bits(0x7FF8000000000000);
const double nan_minus = from_bits(0xFFF8000000000000);

void expect_items(const std::vector<Item>& items, const Expected& expected) {
  ASSERT_EQ(items.size(), expected.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE("item " + std::to_string(i + 1));
    const double want = expected[i].value_or(sentinel(i, items[i].kind));
    if (items[i].kind == 'i') {
      EXPECT_EQ(items[i].integer, static_cast<std::int32_t>(want));
    } else {
      EXPECT_EQ(bits_of(items[i].real), bits_of(want))
          << "read " << describe(items[i].real) << ", expected " << describe(want);
    }
  }
}

// ---- Values read ------------------------------------------------------------

struct ReadCase {
  const char* shape;
  std::string input;
  Expected expected;
};

// A trailing "|i" statement reading 99 shows where the previous one left the
// input: on the next line.
const std::vector<ReadCase> read_cases = {
    // One integer: the value and the rest of its line
    {"i|i", "10\n99\n", {10, 99}},
    {"i|i", "  10  20\n99\n", {10, 99}},
    {"i|i", "10,20\n99\n", {10, 99}},
    {"i|i", "10/\n99\n", {10, 99}},
    {"i|i", "\t10\t\n99\n", {10, 99}},
    {"i|i", "7,\n99\n", {7, 99}},
    {"i|i", "\n  \n7\n99\n", {7, 99}},
    {"i|i", "\n,5\n99\n", {5, 99}},
    {"i|i", "\n , \n5\n99\n", {5, 99}},
    {"i|i", "+7\n-0\n", {7, 0}},
    {"i", "-2147483648\n", {-2147483648.0}},
    {"i", "2147483647\n", {2147483647}},
    {"i", "000000000000000000002147483647\n", {2147483647}},
    {"i", "-000000000000000000002147483648\n", {-2147483648.0}},
    // One integer: null values and repeats
    {"i|i", ",\n99\n", {kept, 99}},
    {"i|i", "/\n99\n", {kept, 99}},
    {"i|i", "3*\n99\n", {kept, 99}},
    {"i", "3*7\n", {7}},
    {"i", "3*-7\n", {-7}},
    {"i", "200000000*7\n", {7}},
    {"i", "0000000000000200000000*7\n", {7}},
    // One integer: the end of the input
    {"i", "7", {7}},
    {"i", "7 8", {7}},
    {"i", "7\n", {7}},
    // A NUL left pending is dropped, so the value after it is read
    {"i",
     "\0"s
     "7\n",
     {7}},
    // ... and what follows it decides: a blank or a line end is a null value
    {"i|i", "\0 7\n99\n"s, {kept, 99}},
    {"i|i", "\0\n7\n"s, {kept, 7}},
    {"rrr", "1\n\0 5 6\n"s, {1, kept, 5}},
    // Carriage returns
    {"i|i", "10\r\n99\r\n", {10, 99}},
    {"i", "10\r", {10}},
    {"rrrr|i", "1\r \n2 3 4\n99\n", {1, 2, 3, 4, 99}},
    {"i|i", "\r\n\r\n10\r\n99\n", {10, 99}},
    {"rrrr|i", "1\r2\r3\r4\r\n99\n", {1, 2, 3, 4, 99}},
    {"rrrr|i", "1\r\n2\r\n3\r\n4\r\n99\r\n", {1, 2, 3, 4, 99}},
    // Statements in sequence: each starts on the line after the last one's
    {"i|rrrr|r", "1 2 3\n4 5 6 7 8\n9\n", {1, 4, 5, 6, 7, 9}},
    // Four reals: separators and line ends
    {"rrrr", "1 2 3 4\n", {1, 2, 3, 4}},
    {"rrrr", "1,2,3,4\n", {1, 2, 3, 4}},
    {"rrrr", "1 , 2 ,3,  4\n", {1, 2, 3, 4}},
    {"rrrr|i", "1 2\n3 4\n99\n", {1, 2, 3, 4, 99}},
    {"rrrr|i", "\n\n  \n1 2\n\n\t\n3\n \n4\n99\n", {1, 2, 3, 4, 99}},
    // A line of a NUL and CR LF is empty too: the dialogue's answers read on
    {"i|rrrr|r|r|r", "0\n-7\n\0\r\n2\n3\n4\n5\n60\n10\n"s, {0, -7, 2, 3, 4, 5, 60, 10}},
    {"rrrr|i", "1\n\0\r\n\0\r\n \0\r\n2 3 4\n99\n"s, {1, 2, 3, 4, 99}},
    {"rrrr", "1,\n2,3,4\n", {1, 2, 3, 4}},
    {"rrrr", "1\n,2,3,4\n", {1, 2, 3, 4}},
    {"rrrr", "1\n , \n2,3,4\n", {1, 2, 3, 4}},
    {"rrr", "1,2\n,3\n", {1, 2, 3}},
    {"rrrr|i", "1 2 3 4 5\n99\n", {1, 2, 3, 4, 99}},
    // Four reals: null values, slash and repeats
    {"rrrr", "1,\n,3,4\n", {1, kept, 3, 4}},
    {"rrrr", "1,,3,4\n", {1, kept, 3, 4}},
    {"rrrr", ",2,3,4\n", {kept, 2, 3, 4}},
    {"rrrr", "1, ,3,4\n", {1, kept, 3, 4}},
    {"rrrr", "1,2,3,\n4\n", {1, 2, 3, 4}},
    {"rrrr|i", "1 2 /\n99\n", {1, 2, kept, kept, 99}},
    {"rrrr|i", "1/2 3 4\n99\n", {1, kept, kept, kept, 99}},
    {"rrrr|i", "/\n99\n", {kept, kept, kept, kept, 99}},
    {"rrrr|i", "1,/ 3\n99\n", {1, kept, kept, kept, 99}},
    // Integer items after the first: null values and slash
    {"iii", "1,,3\n", {1, kept, 3}},
    {"ii|i", "1,/ 3\n99\n", {1, kept, 99}},
    {"rrrr", "4*2.5\n", {2.5, 2.5, 2.5, 2.5}},
    {"rrrr", "2*,3,4\n", {kept, kept, 3, 4}},
    {"rrrr", "2*5 3 4\n", {5, 5, 3, 4}},
    {"rrrr", "\n2*5 3 4\n", {5, 5, 3, 4}},
    {"rrrr", "1 2*\n4\n", {1, kept, kept, 4}},
    {"rrrr", "9*1\n", {1, 1, 1, 1}},
    {"rrrr", "3*-inf 2\n", {-inf, -inf, -inf, 2}},
    {"rrrr", "2*nan 2*.5\n", {nan_plus, nan_plus, 0.5, 0.5}},
    // A repeat count before a word: the word takes the supplied plus sign
    {"rr", "2*inf\n", {inf, inf}},
    {"rrr", "2*nan(q) 1\n", {nan_plus, nan_plus, 1}},
    // A repeated null value ended by a tab
    {"rr", "2*\t\n", {kept, kept}},
    // A slash that opens a continued line ends the statement, its item included
    {"rrrr", "1 2\n/\n", {1, 2, kept, kept}},
    {"rrrr|i", "1 2\n/5\n99\n", {1, 2, kept, kept, 99}},
    {"rrrr|i", "\n/5\n99\n", {kept, kept, kept, kept, 99}},
    {"rrrr", "1,\n/5\n", {1, kept, kept, kept}},
    // Real forms
    {"rrrr", "1.5d2 -3E-2 .5 5.\n", {150, -0.03, 0.5, 5}},
    {"rrrr", "1+3 2-1 1q0 7\n", {1000, 0.2, 1, 7}},
    {"rrrr", "1.5D+2 2Q-1 3e0 +4.\n", {150, 0.2, 3, 4}},
    {"rrrr", "+.5e+1 5.e3 00000.000e0 -0.0e-5\n", {5, 5000, 0, -0.0}},
    {"r", "1q-0000000000000000000000000001\n", {0.1}},
    {"rrrr", "inf -Infinity NaN nan(x1)\n", {inf, -inf, nan_plus, nan_plus}},
    {"rrrr", "-nan INF +iNfInItY NAN()\n", {nan_minus, inf, inf, nan_plus}},
    {"r", "-nan(x)\n", {nan_minus}},
    {"r", "+Inf\n", {inf}},
    {"r", "-InFiNiTy\n", {-inf}},
    {"rrrr", "-inf, nan(\x80!*),,\n4\n", {-inf, nan_plus, kept, 4}},
    {"r", "nan(" + std::string(294, 'x') + ")\n", {nan_plus}},
    {"r", "1,5\n", {1}},
    {"r", "7", {7}},
    {"r", "inf", {inf}},
    // Conversion: nearest, ties to even, every digit counted
    {"r", "0.1\n", {from_bits(0x3FB999999999999A)}},
    {"r", "9007199254740993\n", {9007199254740992.0}},
    {"r", "9007199254740995\n", {9007199254740996.0}},
    {"r", "9007199254740993.0000000000000000000000000000000000000001\n", {9007199254740994.0}},
    {"r", "1.7976931348623157e308\n", {from_bits(0x7FEFFFFFFFFFFFFF)}},
    {"r", "2.2250738585072011e-308\n", {from_bits(0x000FFFFFFFFFFFFF)}},
    {"rrrr", "1e400 1e-400 -0 5e-324\n", {inf, 0.0, -0.0, from_bits(1)}},
    // Up to 19 mantissa digits and 9 exponent digits are converted from the
    // scan's numbers, more from the text: both sides of each limit.
    {"rrrr",
     "9999999999999999999 18446744073709551617 0.0000000000000000001 1.000000000000000000e1\n",
     {9999999999999999999.0, 18446744073709551617.0, 1e-19, 10}},
    {"rrrr", "1e999999999 -1e-999999999 25e0000000001 -1d-0000000001\n", {inf, -0.0, 250, -0.1}},
    // Beyond the range: an infinity or a zero with the typed sign, never an error
    {"r", "1" + std::string(400, '0') + "\n", {inf}},
    {"r", "1.7976931348623159e308\n", {inf}},
    {"rrrr",
     "-1e400 -1e-400 2.4703282292062327e-324 2.4703282292062328e-324\n",
     {-inf, -0.0, 0.0, from_bits(1)}},
    {"rrrr",
     "1e99999999999999999999 -1e+99999999999999999999 1e-99999999999999999999 "
     "-1e-99999999999999999999\n",
     {inf, -inf, 0.0, -0.0}},
    {"rrrr",
     "0e99999999999999999999 1000e-000000000000000000000000003 "
     "0.0000000001e+0000000000000000000000000318 1" +
         std::string(500, '0') + "e-499\n",
     {0.0, 1.0, 1e308, 10.0}},
    {"rrrr",
     "1" + std::string(500, '0') + "e-820 0." + std::string(500, '0') + "1e820 " + "0." +
         std::string(500, '0') + "1e-1 -1" + std::string(500, '0') + "e-1\n",
     {1e-320, inf, 0.0, -inf}},
};

TEST(ListReader, ReadsValues) {
  for (std::size_t piece : {whole, one_byte}) {
    for (const ReadCase& row : read_cases) {
      SCOPED_TRACE("shape " + std::string(row.shape) + ", input \"" + row.input + "\", pieces of " +
                   std::to_string(piece));
      expect_items(run(row.shape, {row.input}, piece), row.expected);
    }
  }
}

// ---- End of input that is not remembered ------------------------------------

struct ConsoleCase {
  const char* shape;
  std::vector<std::string> segments;  // an end of input after each
  Expected expected;
};

// At a console the user may go on typing after an end of file; the reader
// asks again instead of remembering it.
const std::vector<ConsoleCase> console_cases = {
    {"i|i", {"7", "8\n"}, {7, 8}},
    {"rrrr", {"1 2 3", "4\n"}, {1, 2, 3, 4}},
    {"rrrr", {"1 2 3\n", "4\n"}, {1, 2, 3, 4}},
    {"rrrr", {"1 2 3,", "4\n"}, {1, 2, 3, 4}},
};

TEST(ListReader, AsksAgainAfterEndOfInput) {
  for (const ConsoleCase& row : console_cases) {
    SCOPED_TRACE("shape " + std::string(row.shape) + ", first segment \"" + row.segments[0] + "\"");
    expect_items(run(row.shape, row.segments, whole), row.expected);
  }
}

// ---- Requests ---------------------------------------------------------------

TEST(ListReader, RequestsEightyBytesAndOneLineAtATime) {
  // A console answers with one line a request: reading a line must not ask
  // for the next one, or the dialogue would wait for input nobody typed yet.
  StringSource console({"1 2 3 4\n"}, whole);
  expect_items(run("rrrr", console), {1, 2, 3, 4});
  EXPECT_EQ(console.requests(), 1u);

  StringSource file({std::string(1000, ' ') + "5\n" + std::string(1000, '\n') + "6\n"}, whole);
  expect_items(run("i|i", file), {5, 6});
  EXPECT_EQ(file.smallest_capacity(), whole);
  EXPECT_EQ(file.largest_capacity(), whole);
}

// ---- Long values, rounding mode ---------------------------------------------

TEST(ListReader, ReadsValuesOfAMillionDigits) {
  const std::string zeros(1000000, '0');
  for (std::size_t piece : {whole, one_byte}) {
    SCOPED_TRACE("pieces of " + std::to_string(piece));
    expect_items(
        run("r|r|r|i|i",
            {"1" + zeros + "e-1000000\n" +     //
             "-0." + zeros + "15e1000001\n" +  //
             "4*" + zeros + "2.5" + zeros + "\n" + zeros + "42\n" + "-" + zeros + "2147483648\n"},
            piece),
        {1.0, -1.5, 2.5, 42, -2147483648.0});
  }
}

// An exponent of eight digits against a mantissa as long: the written
// exponent once saturated at 10^6, which made this value an infinity.
TEST(ListReader, ExponentsBeyondAMillionMeetLongMantissas) {
  const std::string zeros(10000000, '0');
  expect_items(run("r|r|r",
                   {"1" + zeros + "e-10000000\n" +    //
                    "0." + zeros + "25e10000001\n" +  //
                    "-3" + zeros + "e-10000001\n"},
                   whole),
               {1.0, 2.5, -0.3});
}

// Long values whose first 19 digits round apart from the next 19-digit
// number: the whole text decides, up to a digit far beyond those the exact
// comparison reads.
TEST(ListReader, LongValuesAreDecidedByAllTheirDigits) {
  const std::string half = "1.00000000000000011102230246251565404236316680908203125";  // 1 + 2^-53
  const std::string zeros(1000, '0');
  const double one = 1.0;
  const double above = std::nextafter(1.0, 2.0);
  for (std::size_t piece : {whole, one_byte}) {
    SCOPED_TRACE("pieces of " + std::to_string(piece));
    expect_items(run("r|r|r|r|r|r",
                     {half + "\n" +                              // a tie: to the even 1
                      half.substr(0, half.size() - 1) + "6\n" +  // above it
                      half.substr(0, half.size() - 1) + "4\n" +  // below it
                      half + zeros + "1\n" +                 // above, by a digit after 1000 zeros
                      "-" + half + zeros + "\n" +            // the tie still, negative
                      "2*0" + half + "0" + zeros + "e0\n"},  // after a repeat count, leading zero
                     piece),
                 {one, above, one, above, -one, one});
  }
}

TEST(ListReader, ConvertsToNearestUnderEveryRoundingMode) {
  const std::string input =
      "0.1\n9007199254740993\n1e23\n1.7976931348623158e308\n4.9406564584124654e-324\n-0.3\n";
  const Expected nearest = {
      0.1, 9007199254740992.0, 1e23, from_bits(0x7FEFFFFFFFFFFFFF), from_bits(1), -0.3};
  for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    SCOPED_TRACE("rounding mode " + std::to_string(mode));
    ASSERT_EQ(std::fesetround(mode), 0);
    if (std::fegetround() != mode) {
      std::fesetround(FE_TONEAREST);
      GTEST_SKIP() << "this platform rounds to nearest only (WebAssembly has no other mode)";
    }
    const std::vector<Item> items = run("r|r|r|r|r|r", {input}, whole);
    const int mode_after = std::fegetround();
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(mode_after, mode);
    expect_items(items, nearest);
  }
}

// ---- Against independent conversions ---------------------------------------

// Random decimal texts in every form the reader takes, against strtod in the C
// locale, which rounds correctly to nearest.
TEST(ListReader, AgreesWithStrtodOnRandomTexts) {
  std::mt19937_64 random(20251222);
  const char* const letters[] = {"e", "E", "d", "D", "q", "Q", ""};
  auto digits = [&](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += static_cast<char>('0' + random() % 10);
    return text;
  };
  std::string input;
  Expected expected;
  std::string shape;
  for (int i = 0; i < 20000; ++i) {
    std::string mantissa = digits(1 + static_cast<int>(random() % 25));
    if (random() % 2) mantissa.insert(random() % (mantissa.size() + 1), 1, '.');
    const bool negative = random() % 2;
    const long exponent =
        static_cast<long>(random() % 700) - 350 - static_cast<long>(mantissa.size());
    const char* letter = letters[random() % 7];
    // Appended piece by piece: GCC 12 warns falsely on operator+ chains here.
    std::string exponent_text = exponent < 0 ? "-" : (*letter != '\0' && random() % 2 ? "" : "+");
    exponent_text.append(std::to_string(std::labs(exponent)));
    std::string typed = negative ? "-" : "";
    typed.append(mantissa).append(letter).append(exponent_text).append("\n");
    input.append(typed);
    std::string canonical = negative ? "-" : "";
    canonical.append(mantissa).append("e").append(std::to_string(exponent));
    expected.push_back(std::strtod(canonical.c_str(), nullptr));
    shape += shape.empty() ? "r" : "|r";
  }
  const std::vector<Item> items = run(shape, {input}, whole);
  expect_items(items, expected);
}

// The cases of the parse-number test data, when its file is given by
// PLUVO_PARSE_CASES: lines of "HEX64<TAB>text", each read as typed and negated.
TEST(ListReader, AgreesWithParseNumberTestData) {
  const char* path = std::getenv("PLUVO_PARSE_CASES");
  if (path == nullptr) GTEST_SKIP() << "PLUVO_PARSE_CASES is not set";
  std::ifstream file(path);
  if (!file) GTEST_SKIP() << "cannot open " << path;
  std::string input;
  std::string shape;
  Expected expected;
  std::string line;
  while (std::getline(file, line)) {
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const double value = from_bits(std::stoull(line.substr(0, tab), nullptr, 16));
    const std::string text = line.substr(tab + 1);
    input += text + "\n-" + text + "\n";
    expected.push_back(value);
    expected.push_back(-value);
    shape += shape.empty() ? "r|r" : "|r|r";
  }
  ASSERT_FALSE(expected.empty());
  expect_items(run(shape, {input}, whole), expected);
}

// ---- Failures ---------------------------------------------------------------

struct FailureCase {
  const char* shape;
  std::string input;
  int statement;  // 1 for the first
  std::string message;
  std::string unread;  // the input the reader never took
};

std::string item_message(const char* format, int item) {
  char text[96];
  std::snprintf(text, sizeof text, format, item);
  return text;
}
std::string bad_integer(int item) {
  return item_message("Bad integer for item %d in list input", item);
}
std::string bad_real(int item) {
  return item_message("Bad real number in item %d of list input", item);
}
std::string integer_overflow(int item) {
  return item_message("Integer overflow while reading item %d", item);
}
std::string zero_repeat(int item) {
  return item_message("Zero repeat count in item %d of list input", item);
}
std::string repeat_overflow(int item) {
  return item_message("Repeat count overflow in item %d of list input", item);
}
const std::string semicolon = "Semicolon not allowed as separator with DECIMAL='point'";
const std::string end_of_file = "End of file";
const std::string no_digits = "Error during floating point read";

const std::vector<FailureCase> failure_cases = {
    // One integer: out of range
    {"i", "2147483648\n99\n", 1, integer_overflow(1), "99\n"},
    {"i", "-2147483649\n99\n", 1, integer_overflow(1), "99\n"},
    {"i", "00000000000000000000000000004294967296\n", 1, integer_overflow(1), ""},
    {"i", "99999999999999999999999999999999\n", 1, integer_overflow(1), ""},
    // One integer: bad values, the rest of their line consumed first
    {"i", "3.0\n99\n", 1, bad_integer(1), "99\n"},
    {"i", "1e3\n99\n", 1, bad_integer(1), "99\n"},
    {"i", "abc\n99\n", 1, bad_integer(1), "99\n"},
    {"i", "- 5\n99\n", 1, bad_integer(1), "99\n"},
    {"i", "*5\n99\n", 1, bad_integer(1), "99\n"},
    {"i", "-2*5\n99\n", 1, bad_integer(1), "99\n"},
    {"i", "+-5\n99\n", 1, bad_integer(1), "99\n"},
    {"i", "5-3\n99\n", 1, bad_integer(1), "99\n"},
    {"i", "5+\n99\n", 1, bad_integer(1), "99\n"},
    {"i", "+\n99\n", 1, bad_integer(1), "99\n"},
    {"i", "3*x\n99\n", 1, bad_integer(1), "99\n"},
    {"i", "3*+\n99\n", 1, bad_integer(1), "99\n"},
    {"i", "3*4*5\n99\n", 1, bad_integer(1), "99\n"},
    {"i", "7\0 8\n99\n"s, 1, bad_integer(1), "99\n"},
    {"i", "inf\n", 1, bad_integer(1), ""},
    {"i", "7x", 1, bad_integer(1), ""},
    // Bytes 80 to FF are ordinary characters, never blanks or digits
    {"i", "\x80\n99\n", 1, bad_integer(1), "99\n"},
    {"i", "7\xa0\n99\n", 1, bad_integer(1), "99\n"},
    {"i", "\xc3\xa9 1\n99\n", 1, bad_integer(1), "99\n"},
    {"r", "1.5\xff\n99\n", 1, bad_real(1), "99\n"},
    {"r", "\xb9\n99\n", 1, bad_real(1), "99\n"},
    // Repeat counts
    {"i", "0*7\n99\n", 1, zero_repeat(1), "7\n99\n"},
    {"i", "0000*7\n99\n", 1, zero_repeat(1), "7\n99\n"},
    {"i", "200000001*7\n99\n", 1, repeat_overflow(1), "7\n99\n"},
    {"i", "2000000000*\n", 1, repeat_overflow(1), "\n"},
    {"i", "99999999999999999999999*7\n", 1, repeat_overflow(1), "7\n"},
    {"rrrr", "1 2 3 0*4\n", 1, zero_repeat(4), "4\n"},
    {"r", "300000000*1\n", 1, repeat_overflow(1), "1\n"},
    // Semicolons: never a separator, and found before a range error
    {"i", "7;\n99\n", 1, semicolon, "\n99\n"},
    {"i", ";\n99\n", 1, semicolon, "\n99\n"},
    {"r", ";\n99\n", 1, semicolon, "\n99\n"},
    {"ii", "1,;\n", 1, semicolon, "\n"},
    {"i", "7 ;\n99\n", 1, semicolon, "\n99\n"},
    {"i", "2147483648;\n", 1, semicolon, "\n"},
    {"r", ".;\n", 1, semicolon, "\n"},
    {"i", "3*;\n", 1, semicolon, "\n"},
    {"r", "3*;\n", 1, semicolon, "\n"},
    {"rrrr", "1 2 2*;\n", 1, semicolon, "\n"},
    {"rrrr", "1 2 3 4;\n", 1, semicolon, "\n"},
    {"rrrr", "1 ;2 3 4\n", 1, semicolon, "2 3 4\n"},
    {"rrrr", "1 2 3 inf;\n", 1, semicolon, "\n"},
    // A semicolon where a real starts is a bad real
    {"rrrr", "1 2,; 4\n99\n", 1, bad_real(3), "99\n"},
    // End of input
    {"i", "", 1, end_of_file, ""},
    {"i", "\n\n  \n", 1, end_of_file, ""},
    {"i", "\n, ", 1, end_of_file, ""},
    {"i", "\0"s, 1, end_of_file, ""},
    {"ii", "1 ", 1, end_of_file, ""},
    {"i", "7/", 1, end_of_file, ""},
    {"i", "-", 1, end_of_file, ""},
    {"i", "3*", 1, end_of_file, ""},
    {"i", "3*-", 1, end_of_file, ""},
    {"i|i", "7", 2, end_of_file, ""},
    {"i|i", "7\n", 2, end_of_file, ""},
    {"rrrr", "1 2 3", 1, end_of_file, ""},
    {"rrrr", "1 2 3\n\n", 1, end_of_file, ""},
    {"rrrr", "1 2 3,", 1, end_of_file, ""},
    {"rrrr", "1 2 3\n, ", 1, end_of_file, ""},
    {"r", "1e", 1, end_of_file, ""},
    {"r", "1e+", 1, end_of_file, ""},
    {"r", "1+", 1, end_of_file, ""},
    {"r", "-", 1, end_of_file, ""},
    {"r", "3*", 1, end_of_file, ""},
    {"r", "in", 1, end_of_file, ""},
    {"r", "nan(abc", 1, end_of_file, ""},
    {"r|r", "1 2", 2, end_of_file, ""},
    // Reals without a mantissa digit
    {"r", ".\n99\n", 1, no_digits, "99\n"},
    {"r", "-.\n99\n", 1, no_digits, "99\n"},
    {"r", ".e5\n99\n", 1, no_digits, "99\n"},
    {"r", "+.d-5,2\n", 1, no_digits, "\n"},
    {"r", "3*.\n", 1, no_digits, ""},
    // Bad reals
    {"rrrr", "1 2 x\n99\n", 1, bad_real(3), "99\n"},
    {"rrrr|rrrr", "1 2 3 4\n5 6 7 8x 9\n99\n", 2, bad_real(4), "99\n"},
    {"r", "1e\n99\n", 1, bad_real(1), "99\n"},
    {"r", "1.2.3\n99\n", 1, bad_real(1), "99\n"},
    {"r", "infin\n99\n", 1, bad_real(1), "99\n"},
    {"r", ".5*2\n99\n", 1, bad_real(1), "99\n"},
    {"r", "-2*3\n99\n", 1, bad_real(1), "99\n"},
    {"r", "2*3*4\n99\n", 1, bad_real(1), "99\n"},
    {"r", "3*x\n99\n", 1, bad_real(1), "99\n"},
    {"r", "+\n99\n", 1, bad_real(1), "99\n"},
    {"r", "3*+\n99\n", 1, bad_real(1), "99\n"},
    {"r", "1e+\n99\n", 1, bad_real(1), "99\n"},
    {"r", "- 5\n99\n", 1, bad_real(1), "99\n"},
    {"r", "-,5\n99\n", 1, bad_real(1), "99\n"},
    {"r", "1e5.5\n99\n", 1, bad_real(1), "99\n"},
    {"r", "1e-x\n99\n", 1, bad_real(1), "99\n"},
    {"r", "1d+\n99\n", 1, bad_real(1), "99\n"},
    {"r", "1+x\n99\n", 1, bad_real(1), "99\n"},
    {"r", "1-\n99\n", 1, bad_real(1), "99\n"},
    {"r", "1x\n99\n", 1, bad_real(1), "99\n"},
    {"r", "INFX\n99\n", 1, bad_real(1), "99\n"},
    {"r", "inf(x)\n99\n", 1, bad_real(1), "99\n"},
    {"r", "inx\n99\n", 1, bad_real(1), "99\n"},
    {"r", "infinityx\n99\n", 1, bad_real(1), "99\n"},
    {"r", "nana\n99\n", 1, bad_real(1), "99\n"},
    {"r", "nan(a b)\n99\n", 1, bad_real(1), "99\n"},
    {"r", "nan(a,b)\n99\n", 1, bad_real(1), "99\n"},
    {"r", "nan(a/b)\n99\n", 1, bad_real(1), "99\n"},
    {"r", "nan(a;b)\n99\n", 1, bad_real(1), "99\n"},
    {"r", "nan(a\n99\n", 1, bad_real(1), "99\n"},
    {"r", "nan(x)y\n99\n", 1, bad_real(1), "99\n"},
    {"r", "-infinit\n99\n", 1, bad_real(1), "99\n"},
    // A NAN text too long for the word buffer
    {"r", "nan(" + std::string(295, 'x') + ")\n99\n", 1, bad_real(1), "99\n"},
    {"r", "nan(" + std::string(400, 'x') + ")\n99\n", 1, bad_real(1), "99\n"},
};

// A death test runs in a child process, which a WebAssembly test has not.
#if GTEST_HAS_DEATH_TEST
// The trace mark of the last request, then the report: locus and message.
std::string expected_report(std::size_t consumed, int statement, const std::string& message) {
  // Appended piece by piece: GCC 12 warns falsely on long operator+ chains.
  std::string report = "[";
  report.append(std::to_string(consumed)).append("]At line ");
  report.append(std::to_string(statement_line(statement - 1)));
  report.append(" of file pluvo (unit = 5, file = 'stdin')\nRuntime error: ").append(message);
  report.append("\n\nError termination. Backtrace:\n");
  return support::escape_regex(report);
}

TEST(ListReaderDeathTest, FailsWithItsMessage) {
  for (const FailureCase& row : failure_cases) {
    SCOPED_TRACE("shape " + std::string(row.shape) + ", input \"" + row.input + "\"");
    ASSERT_GE(row.input.size(), row.unread.size());
    ASSERT_EQ(row.input.substr(row.input.size() - row.unread.size()), row.unread);
    // One byte a request, so the trace tells exactly how far the reader read.
    EXPECT_EXIT(run(row.shape, {row.input}, one_byte, true), ::testing::ExitedWithCode(2),
                expected_report(row.input.size() - row.unread.size(), row.statement, row.message));
  }
}
#endif

}  // namespace
