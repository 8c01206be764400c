// The numbers of the study's options: one number, a list, and whether a
// typed interval divides a typed duration.
#include "estudo/typed_number.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how typed numbers become a value and a text, and how divisibility is decided on texts.
// Reading turns either decimal mark into a dot and keeps the digits beside the value; the division
// tests pass texts in that dotted form, so no binary rounding enters the answer. List reading
// splits first, then gathers the good numbers and the problems separately.
struct Reading {
  const char* typed;
  double value;  // the C++ literal of the same decimal: its nearest double
  const char* text;
};

TEST(TypedNumber, EitherMarkIsTheDecimalOne) {
  const Reading readings[] = {
      {"2,5", 2.5, "2.5"},
      {"2.5", 2.5, "2.5"},
      {"1123,22", 1123.22, "1123.22"},
      {"1123.22", 1123.22, "1123.22"},
      {"25", 25, "25"},
      {".5", 0.5, ".5"},
      {"7,", 7, "7."},
      {"+4", 4, "4"},
      {"-0,792", -0.792, "-0.792"},
      {"2.33", 2.33, "2.33"},
  };
  for (const Reading& reading : readings) {
    SCOPED_TRACE(reading.typed);
    estudo::TypedNumber number;
    std::string problem;
    ASSERT_TRUE(estudo::read_typed_number("--tr", reading.typed, number, problem)) << problem;
    // Exact equality is meant: "1123,22" must give the very double of the literal 1123.22, not one
    // a last bit away.
    EXPECT_EQ(number.value, reading.value);
    // The text is not fully normalised: a leading plus is dropped, but ".5" gains no zero and "7,"
    // keeps its mark as "7.". Code that takes these texts must accept both forms.
    EXPECT_EQ(number.text, reading.text);
  }
}

TEST(TypedNumber, WhatIsNoNumberIsRefusedByName) {
  // "2 5" is refused here because this reads one number; the same text is a valid list of two.
  // Exponents, hexadecimal and digit separators are refused too, as is a lone mark or sign.
  const char* const refused[] = {"", "abc", "1e3", "2 5", ",", "-", "1_000", "0x10"};
  for (const char* typed : refused) {
    SCOPED_TRACE(typed);
    estudo::TypedNumber number;
    std::string problem;
    EXPECT_FALSE(estudo::read_typed_number("--k", typed, number, problem));
    EXPECT_EQ(problem, "o valor '" + std::string(typed) + "' de --k não é um número");
  }
  estudo::TypedNumber number;
  std::string problem;
  // Two marks get a message of their own, since a dot typed to group thousands would be read as
  // the decimal one.
  EXPECT_FALSE(estudo::read_typed_number("--k", "1.234,5", number, problem));
  EXPECT_NE(problem.find("duas marcas decimais"), std::string::npos) << problem;
  EXPECT_NE(problem.find("'1.234' já é 1.234"), std::string::npos) << problem;
}

TEST(TypedNumber, ListsSplitAtBlanksAndSemicolons) {
  struct List {
    const char* typed;
    std::vector<std::string> texts;
    std::size_t problems;
  };
  // A bad item does not stop the reading: "2;x;5;y" still gives 2 and 5, with one problem each for
  // x and y. Separators in a row make no empty items, but a list with no number at all is one
  // problem.
  const List lists[] = {
      {"2 5 10", {"2", "5", "10"}, 0}, {"2;5;10", {"2", "5", "10"}, 0}, {" 2 ;\t5 ", {"2", "5"}, 0},
      {"2,5;10", {"2.5", "10"}, 0},    {"2;x;5;y", {"2", "5"}, 2},      {"; ;", {}, 1},
  };
  for (const List& list : lists) {
    SCOPED_TRACE(list.typed);
    std::vector<estudo::TypedNumber> numbers;
    std::vector<std::string> problems;
    // The return value is true only when no problem was added, so numbers may have been filled in
    // even when it is false.
    EXPECT_EQ(estudo::read_number_list("--tr", list.typed, numbers, problems), list.problems == 0);
    std::vector<std::string> texts;
    for (const estudo::TypedNumber& number : numbers) texts.push_back(number.text);
    EXPECT_EQ(texts, list.texts);
    EXPECT_EQ(problems.size(), list.problems);
  }
}

TEST(TypedNumber, DividesAsTheTypedDecimalsSay) {
  struct Division {
    const char* part;
    const char* whole;
    bool divides;
  };
  // 0.3 / 0.1 is 2.9999999999999996 in binary: the decimals say 3.
  const Division divisions[] = {
      {"5", "120", true},  {"7", "60", false},      {"2.5", "7.5", true}, {"0.1", "0.3", true},
      {"0.25", "1", true}, {"1.5", "4.5", true},    {"3", "10", false},   {"2.5", "10.1", false},
      {"0", "5", false},   {"0.001", "1440", true}, {"60", "60.", true},  {"7.", "14.0", true},
  };
  for (const Division& division : divisions) {
    SCOPED_TRACE(std::string(division.part) + " in " + division.whole);
    // Both texts are compared at a common scale: 0.25 in 1 is 25 in 100, which goes 4 times, while
    // 2.5 in 10.1 is 25 in 101 and leaves 1. A part of zero divides nothing.
    EXPECT_EQ(estudo::divides_exactly(division.part, division.whole), division.divides);
  }
}

// Digits beyond what a 64-bit whole number holds: zeros on either side say
// nothing, and the rest is long division (the remainders checked with
// Python's whole numbers; by hand, by the sums of digits). 1234567891234567891
// is 3 times 411522630411522630.333..., and 24691357802469135782 is exactly 2
// times 12345678901234567891.
TEST(TypedNumber, DividesWhateverZerosAreTyped) {
  // These fields own their strings because many are joined at run time; a pointer into such a
  // temporary would dangle once the table is built.
  struct Division {
    std::string part;
    std::string whole;
    bool divides;
  };
  // With 24 zeros, "120." becomes 27 digits, more than the 20 that a 64-bit whole number can hold.
  // A final 1 after the zeros makes them count, so 7.5 divides by 2.5 only without it.
  const std::string zeros(24, '0');
  const Division divisions[] = {
      {"5", "120." + zeros, true},
      {"5", "120.0000000000000000000001", false},
      {"7", "120." + zeros, false},
      {"5." + zeros, "120", true},
      {"0.5" + zeros, "120." + zeros, true},
      {"0.5" + zeros + "1", "120", false},
      {zeros + "5", zeros + "120", true},
      {"00000000000000000000002.5", "0000000000000000000007.5", true},
      {"2.5", "7.5" + zeros, true},
      {"2.5", "7.5" + zeros + "1", false},
      {"3", "1234567891234567891", false},
      {"3", "12345678912345678912", true},
      {"12345678901234567891", "24691357802469135782", true},
      {"12345678901234567891", "24691357802469135783", false},
      {"1.2345678901234567891", "2.4691357802469135782", true},
      {"0." + zeros + "1", "1", true},
      {"1", "0." + zeros + "1", false},
      {"5", "1" + zeros + "0", true},
      {"7", "1" + zeros, false},
      {"0." + zeros, "60", false},
      {"5", "abc", false},
      {"x", "60", false},
  };
  for (const Division& division : divisions) {
    SCOPED_TRACE(division.part + " in " + division.whole);
    // Text that is no number gives false on either side, the same answer as a remainder, so a
    // caller cannot tell the two apart from this result.
    EXPECT_EQ(estudo::divides_exactly(division.part, division.whole), division.divides);
  }
}

}  // namespace
