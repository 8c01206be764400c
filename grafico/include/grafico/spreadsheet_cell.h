// A number in a spreadsheet cell: 17 significant digits in the layout of the
// result files, with a decimal comma.
//
//   1. NaN and the infinities are "NaN", "Infinity" and "-Infinity".
//   2. Zero is "0,0000000000000000", negative zero with its minus sign.
//   3. From 0.1 up to below 10^17 the fixed form: the 17 digits with the
//      comma after the integer digits ("0,16666666666666666",
//      "60,000000000000000"); 17 integer digits stand without a comma.
//   4. Otherwise d,dddddddddddddddd, "E", the exponent's sign and three
//      digits ("6,0000001763304070E-002").
//   5. The digits are the exact binary value correctly rounded, so every cell
//      reads back to the very value.
// A field of a result file in that layout already holds those digits: its
// text is reused, which spares a conversion for four cells of five a row.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace grafico {

inline constexpr std::size_t cell_capacity = 32;

/// Writes the cell of `value` at `out` (room for `cell_capacity` bytes) and
/// returns its length.
std::size_t cell_from_value(double value, char* out);

/// The cell of a result file's number text (blanks already trimmed), when
/// the text has the layout above; 0 when it has not, and the cell must come
/// from the value.
std::size_t cell_from_field_text(std::string_view text, char* out);

/// The cell of `value` as a string.
std::string cell_text(double value);

}  // namespace grafico
