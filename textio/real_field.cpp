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
//   7. The digits are written once, as "d.ddd...", where they nearly stand in
//      the field, and moved into place with fixed-size moves.
#include "textio/real_field.h"

#include <cmath>
#include <cstring>

#include "textio/decimal_digits.h"

namespace textio {

namespace detail {

constexpr int significant_digits = 17;

// Whole fields that need no conversion.
constexpr char nan_field[] = "                      NaN";
constexpr char infinity_field[] = "                 Infinity";
constexpr char minus_infinity_field[] = "                -Infinity";
constexpr char zero_field[] = "  0.0000000000000000     ";
constexpr char minus_zero_field[] = " -0.0000000000000000     ";
static_assert(sizeof nan_field == real_field_width + 1 && sizeof zero_field == real_field_width + 1);

void build_infnan_string(double value, char* field) {
  const char* text = std::isnan(value) ? nan_field : value > 0 ? infinity_field : minus_infinity_field;
  std::memcpy(field, text, real_field_width);
}

// Writes d.dddddddddddddddd at `at`, which must leave room for it before
// `field_end`, and returns the decimal exponent.
int convert_digits(double magnitude, char* at, [[maybe_unused]] char* field_end) {
  static_assert(significant_digits == 17, "decimal_digits gives 17 digits");
  return write_decimal_digits(magnitude, at);
}

// The number text ends at column 19; five blanks follow.
void build_fixed_string(bool negative, double magnitude, char* field) {
  if (magnitude == 0) {
    std::memcpy(field, negative ? minus_zero_field : zero_field, real_field_width);
    return;
  }
  char* const field_end = field + real_field_width;
  if (magnitude < 1) {
    // "0." and the 17 digits from column 3: d0 is in place, d1... move left
    // over the point.
    convert_digits(magnitude, field + 3, field_end);
    std::memmove(field + 4, field + 5, significant_digits - 1);
    field[0] = negative ? '-' : ' ';
    field[1] = '0';
    field[2] = '.';
  } else {
    // k integer digits from column 2: d1 to d(k-1) move left over the point,
    // which goes behind them; the fraction digits are in place. Fixed-size
    // moves in a local copy keep this free of value-dependent branches.
    char text[48];
    const int k = convert_digits(magnitude, text + 2, text + real_field_width) + 1;
    char moved[48];
    moved[2] = text[2];
    std::memcpy(moved + 3, text + 4, 16);
    std::memcpy(moved + 3 + k, text + 3 + k, 16);
    moved[k + 2] = '.';
    moved[0] = ' ';
    moved[1] = negative ? '-' : ' ';
    std::memcpy(field, moved, 20);
  }
  std::memset(field + 20, ' ', 5);
}

// [-]d.dddddddddddddddd, E, the exponent's sign and three digits: the digits
// from column 2 are in place, the exponent is rewritten behind them.
void build_exponent_string(bool negative, double magnitude, char* field) {
  const int x = convert_digits(magnitude, field + 2, field + real_field_width);
  const int exponent = x < 0 ? -x : x;
  field[0] = ' ';
  field[1] = negative ? '-' : ' ';
  field[20] = 'E';
  field[21] = x < 0 ? '-' : '+';
  field[22] = static_cast<char>('0' + exponent / 100);
  field[23] = static_cast<char>('0' + exponent / 10 % 10);
  field[24] = static_cast<char>('0' + exponent % 10);
}

void get_float_string(double value, char* field) {
  bool negative = std::signbit(value);
  double magnitude = std::fabs(value);
  if (magnitude == 0 || (magnitude >= 0.1 && magnitude < 1e17)) {
    build_fixed_string(negative, magnitude, field);
  } else {
    build_exponent_string(negative, magnitude, field);
  }
}

}  // namespace detail

void write_real(double value, char* field) {
  if (!std::isfinite(value)) {
    detail::build_infnan_string(value, field);
  } else {
    detail::get_float_string(value, field);
  }
}

}  // namespace textio
