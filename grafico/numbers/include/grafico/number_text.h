// Numbers as text for the reader of the figure: Portuguese style, decimal
// comma.
#pragma once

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

/// A length on the page in millimetres, to the micrometre: fixed form, no
/// trailing zeros, "0" for less than half a micrometre. From 10^14 mm on
/// (the figure's coordinates stay far below) 17 significant digits. Only finite values have a
/// length; the text of others ("nan", "inf") shows the fault.
std::string length_text(double value);

}  // namespace grafico
