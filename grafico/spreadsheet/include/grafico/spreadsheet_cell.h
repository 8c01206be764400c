// A number in a spreadsheet cell, in the form a Portuguese spreadsheet reads
// back to the very value:
//
//   1. NaN and the infinities are "NaN", "Infinity" and "-Infinity", as the
//      result files write them (a spreadsheet takes them as text).
//   2. Zero is "0", negative zero "-0".
//   3. The digits are the fewest that read back to the value, and of those
//      the nearest to it ("0,1" for the double nearest 0.1, "60" for 60,
//      "0,16666666666666666" for 1/6).
//   4. A plain decimal with a decimal comma when the leading digit's decimal
//      exponent is from -10 to 14, that is for 10^-10 <= |x| < 10^15 once
//      rounded to those digits ("0,06000000176330407", "0,000001",
//      "123456789012345"): the values of a storm, its fractions down to a
//      step of a ten-millionth, as a reader expects them, in no more than 29
//      characters.
//   5. Otherwise the first digit, a comma and the others, "E", the sign and
//      at least two exponent digits ("1E+15", "-1,5E-07", "4,9E-324"), which
//      spreadsheets read as numbers too.
#pragma once

#include <cstddef>
#include <string>

namespace grafico {

inline constexpr std::size_t cell_capacity = 32;

/// The decimal exponents of the leading digit written as plain decimals.
inline constexpr int plain_from_exponent = -10;
inline constexpr int plain_to_exponent = 14;

/// Writes the cell of `value` at `out` (room for `cell_capacity` bytes) and
/// returns its length.
std::size_t cell_from_value(double value, char* out);

/// The cell of `value` as a string.
std::string cell_text(double value);

}  // namespace grafico
