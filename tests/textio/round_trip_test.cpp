// A value of every binade typed with 17 significant digits, read by the list
// reader and written in the real field, comes back as itself: the path of a
// coefficient from the keyboard to the report, without the program around it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "support/doubles.h"
#include "support/oracle_field.h"
#include "support/string_source.h"
#include "textio/list_reader.h"
#include "textio/real_field.h"

namespace {

using support::bits_of;
using support::describe;
using support::from_bits;

constexpr std::uint64_t sign_bit = 0x8000000000000000;
constexpr std::uint64_t significand_bits = 0x000FFFFFFFFFFFFF;
constexpr std::uint64_t largest_exponent_field = 2046;  // 2047 holds infinity and NaN

// The extremes of the subnormals and zero with both signs, subnormals of every
// length of significand, and one value with a random significand and sign in
// each binade of the normal numbers.
std::vector<double> one_value_a_binade() {
  std::mt19937_64 random(20251222);
  std::vector<double> values;
  for (std::uint64_t bits :
       {std::uint64_t{1}, significand_bits, std::uint64_t{0x0008000000000000}, std::uint64_t{0}}) {
    values.push_back(from_bits(bits));
    values.push_back(from_bits(bits | sign_bit));
  }
  for (int width = 1; width <= 52; ++width) {
    const std::uint64_t top = std::uint64_t{1} << (width - 1);
    values.push_back(from_bits(top | (random() & (top - 1)) | (random() & sign_bit)));
  }
  for (std::uint64_t field = 1; field <= largest_exponent_field; ++field) {
    values.push_back(from_bits((random() & (sign_bit | significand_bits)) | (field << 52)));
  }
  return values;
}

TEST(RoundTrip, EveryBinadeThroughTheReaderAndTheField) {
  const std::vector<double> values = one_value_a_binade();
  // One statement a value, one value a line, as the dialogue reads k.
  std::string input;
  for (double v : values) {
    char typed[40];
    std::snprintf(typed, sizeof typed, "%.16e\n", v);
    input += typed;
  }
  support::StringSource source({input}, 80);
  textio::ListReader reader(source, 5, "stdin");
  for (double v : values) {
    SCOPED_TRACE(describe(v));
    double read = -1000.25;
    reader.begin_read(37);
    reader.read_real(read);
    reader.end_read();
    ASSERT_EQ(bits_of(read), bits_of(v)) << "read " << describe(read);

    char field[textio::real_field_width];
    textio::write_real(read, field);
    const std::string written(field, sizeof field);
    ASSERT_EQ(written, oracle::real_field(v));
    // The 17 digits of the field name the value itself.
    ASSERT_EQ(bits_of(std::strtod(written.c_str(), nullptr)), bits_of(v)) << written;
  }
}

}  // namespace
