// Numbers as text: for the reader of the figure (Portuguese style, decimal
// comma) and for the spreadsheet (every digit kept).
#pragma once

#include <cstddef>
#include <string>

namespace grafico {

/// A value for a label: `significant` significant digits, trailing zeros
/// dropped, decimal comma, thin-space groups of three digits from 10 000 up,
/// the minus sign U+2212, very large or small magnitudes as "1,5 × 10⁻⁷";
/// NaN and the infinities as "NaN", "∞" and "−∞".
std::string label_number(double value, int significant = 4);

/// An exact decimal for a tick: `digits` (a whole number) times ten to the
/// `exponent`, e.g. (25, -1) gives "2,5" and (-2, 4) gives "−20 000".
std::string label_decimal(long long digits, int exponent);

/// A spreadsheet cell: the shortest text of 17 significant digits that reads
/// back to the same binary64 value, with a decimal comma and an upper-case
/// exponent letter; NaN and the infinities as "NaN", "Infinity", "-Infinity",
/// the texts of the result files.
std::string cell_number(double value);
/// The same text written at `out`, which holds `cell_capacity` bytes;
/// returns its length.
inline constexpr std::size_t cell_capacity = 32;
std::size_t cell_number(double value, char* out);

}  // namespace grafico
