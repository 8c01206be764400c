#include <cstdint>
#include <cstdlib>
#include <string>

#include "numeric/decimal_digits.h"

namespace numeric {

namespace {

// Written as digits and an exponent only, with no point, so that the C
// library reads it alike in every locale.
bool reads_back(RoundedDigits digits, float magnitude) {
  const std::string text =
      std::to_string(digits.significand) + "e" + std::to_string(digits.exponent - digits.count + 1);
  return std::strtof(text.c_str(), nullptr) == magnitude;
}

RoundedDigits next_up(RoundedDigits digits) {
  std::uint64_t ten_to_count = 1;
  for (int i = 0; i < digits.count; ++i) ten_to_count *= 10;
  if (++digits.significand == ten_to_count) ++digits.exponent;
  // Fewest digits: 1999 + 1 is the one digit of 2000.
  while (digits.count > 1 && digits.significand % 10 == 0) {
    digits.significand /= 10;
    --digits.count;
  }
  return digits;
}

}  // namespace

// The nearest decimal of each precision, and where it misses on the narrow
// side of a power of two (the binade's lower gap is half the upper one), its
// neighbour above: nothing farther can be inside.
RoundedDigits shortest_single_digits(float magnitude) {
  const double widened = magnitude;
  for (int precision = 1; precision < 9; ++precision) {
    const RoundedDigits nearest = rounded_decimal_digits(widened, precision);
    if (reads_back(nearest, magnitude)) return nearest;
    const RoundedDigits above = next_up(nearest);
    if (reads_back(above, magnitude)) return above;
  }
  // Nine digits always name a binary32.
  return rounded_decimal_digits(widened, 9);
}

}  // namespace numeric
