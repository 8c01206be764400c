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
//      one std::to_chars to 17 significant digits serves both forms, since
//      every nonzero fixed field also holds exactly 17 significant digits.
//      Seventeen digits tell binary64 values apart, so rounding never carries
//      into the next power of ten, and the decimal exponent x of the digits
//      gives k = x + 1 (k = 0 for x = -1).
//   7. The digits are converted once, as "d.ddd...e+XX", where they nearly
//      stand in the field, and moved into place with fixed-size moves; the
//      exponent text to_chars leaves behind is overwritten.
#include "textio/real_field.h"

#include <charconv>
#include <cmath>
#include <cstring>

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

void write_nonfinite(double value, char* field) {
  const char* text = std::isnan(value) ? nan_field : value > 0 ? infinity_field : minus_infinity_field;
  std::memcpy(field, text, real_field_width);
}

// Writes d.dddddddddddddddde(+|-)XX[X] at `at`, which must leave room up to
// the field's end, and returns the decimal exponent.
int convert_digits(double magnitude, char* at, char* field_end) {
  const char* end =
      std::to_chars(at, field_end, magnitude, std::chars_format::scientific, significant_digits - 1)
          .ptr;
  int exponent = 0;
  for (const char* c = at + significant_digits + 3; c != end; ++c) exponent = exponent * 10 + (*c - '0');
  return at[significant_digits + 2] == '-' ? -exponent : exponent;
}

// The number text ends at column 19; five blanks follow.
void write_fixed_form(bool negative, double magnitude, char* field) {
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
    convert_digits(magnitude, text + 2, text + real_field_width);
    const int k = (text[22] - '0') * 10 + (text[23] - '0') + 1;  // "e+XX", x < 17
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
void write_exponent_form(bool negative, double magnitude, char* field) {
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
