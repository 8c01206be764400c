// The real field: every binary64 value in exactly 25 characters.
//
//   1. NaN (any sign or payload) is "NaN" and the infinities are "Infinity"
//      and "-Infinity", right-justified.
//   2. The sign is "-" whenever the sign bit is set, negative zero included.
//   3. The form is chosen on the unrounded magnitude a: the fixed form for
//      a = 0 and for 0.1 <= a < 1e17, the exponent form otherwise.
//   4. Fixed form: with k integer digits (0 when a < 1) the fraction gets
//      17 - k digits (16 for zero); sign and number are right-justified in 20
//      characters and five blanks follow. With 17 integer digits the number
//      ends in a bare point.
//   5. Exponent form: d.dddddddddddddddd, "E", the exponent's sign and three
//      digits, right-justified in 25 characters.
//   6. The digits are the exact binary value correctly rounded, ties to even:
//      one conversion to 17 significant digits (decimal_digits.h) serves both
//      forms, since every nonzero fixed field also holds exactly 17
//      significant digits. Seventeen digits tell binary64 values apart, so
//      rounding never carries into the next power of ten, and the decimal
//      exponent x of the digits gives k = x + 1 (k = 0 for x = -1).
//   7. The digits are written once, straight into place with the point among
//      them.
#include "textio/real_field.h"

#include <cmath>
#include <cstring>

#include "textio/decimal_digits.h"

namespace textio {

namespace detail {

// Whole fields that need no conversion.
constexpr char nan_field[] = "                      NaN";
constexpr char infinity_field[] = "                 Infinity";
constexpr char minus_infinity_field[] = "                -Infinity";
constexpr char zero_field[] = "  0.0000000000000000     ";
constexpr char minus_zero_field[] = " -0.0000000000000000     ";
static_assert(sizeof nan_field == real_field_width + 1 && sizeof zero_field == real_field_width + 1);

void write_nonfinite(double value, char* field) {
  const char* text = std::isnan(value) ? nan_field : value > 0 ? infinity_field : minus_infinity_field;
  std::memcpy(field, text, real_field_width);
}

// The number text ends at column 19; five blanks follow.
void write_fixed_form(bool negative, double magnitude, char* field) {
  if (magnitude == 0) {
    std::memcpy(field, negative ? minus_zero_field : zero_field, real_field_width);
    return;
  }
  const DecimalDigits digits = decimal_digits(magnitude);
  if (magnitude < 1) {
    // "0." and the 17 digits, the sign in column 0.
    field[0] = negative ? '-' : ' ';
    field[1] = '0';
    write_decimal_digits(digits, 0, field + 2);
  } else {
    // k = x + 1 integer digits from column 2, the point behind them.
    field[0] = ' ';
    field[1] = negative ? '-' : ' ';
    write_decimal_digits(digits, digits.exponent + 1, field + 2);
  }
  std::memset(field + 20, ' ', 5);
}

// [-]d.dddddddddddddddd from column 2, E, the exponent's sign and three
// digits.
void write_exponent_form(bool negative, double magnitude, char* field) {
  const DecimalDigits digits = decimal_digits(magnitude);
  const int x = digits.exponent;
  const int exponent = x < 0 ? -x : x;
  field[0] = ' ';
  field[1] = negative ? '-' : ' ';
  write_decimal_digits(digits, 1, field + 2);
  field[20] = 'E';
  field[21] = x < 0 ? '-' : '+';
  field[22] = static_cast<char>('0' + exponent / 100);
  std::memcpy(field + 23, digits_detail::digit_pairs.text + 2 * (exponent % 100), 2);
}

void write_finite(double value, char* field) {
  bool negative = std::signbit(value);
  double magnitude = std::fabs(value);
  if (magnitude == 0 || (magnitude >= 0.1 && magnitude < 1e17)) {
    write_fixed_form(negative, magnitude, field);
  } else {
    write_exponent_form(negative, magnitude, field);
  }
}

}  // namespace detail

void write_real(double value, char* field) {
  if (!std::isfinite(value)) {
    detail::write_nonfinite(value, field);
  } else {
    detail::write_finite(value, field);
  }
}

}  // namespace textio
