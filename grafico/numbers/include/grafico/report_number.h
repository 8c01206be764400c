// Numbers as a report prints them: a fixed number of decimals with a decimal
// comma for the reader, and the program's own 17 digits for the record.
#pragma once

#include <string>

namespace grafico {

/// `value` rounded to `decimals` places (0 to 6), correctly, from its exact
/// binary value: decimal comma, every place written ("2,00"), narrow
/// no-break spaces between groups of three integer digits from 10 000 up, the
/// minus sign U+2212 (none for a value that rounds to zero); "NaN", "∞" and
/// "−∞" for the others. Magnitudes from 10^17 up keep their 17 significant
/// digits, the rest zeros.
std::string fixed_decimals(double value, int decimals);

/// A time in minutes for an interval's bounds: the fewest digits that read
/// back to it, at most four decimals, decimal comma ("5", "2,5", "0,3333").
std::string minutes_text(double value);

/// `value` as pluvo prints it: 17 significant digits, correctly rounded; the
/// fixed form ("43.176194717056681") from 0.1 up to 10^17 and for zero, else
/// the exponent form with three exponent digits ("6.0000001763304070E-002");
/// "NaN", "Infinity", "-Infinity".
std::string program_digits(double value);

}  // namespace grafico
