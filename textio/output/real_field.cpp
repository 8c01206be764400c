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
//      them. The common case runs without a call: the form is told from the
//      bits of the magnitude, and the rare cases (zero, infinities, NaN,
//      digits the product cannot decide) leave by tail calls. Whole numbers
//      below 10^7 skip the scaling: their digits are their own.
#include "textio/real_field.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "numeric/binary64_bits.h"
#include "numeric/decimal_digits.h"

namespace textio {

namespace detail {
namespace {

// Whole fields that need no conversion.
constexpr char nan_field[] = "                      NaN";
constexpr char infinity_field[] = "                 Infinity";
constexpr char minus_infinity_field[] = "                -Infinity";
constexpr char zero_field[] = "  0.0000000000000000     ";
constexpr char minus_zero_field[] = " -0.0000000000000000     ";
static_assert(sizeof nan_field == real_field_width + 1 &&
              sizeof zero_field == real_field_width + 1);

// Bits of positive binary64 values order as the values do.
constexpr std::uint64_t sign_bit = std::uint64_t{1} << 63;
constexpr std::uint64_t infinity_bits = 0x7FF0000000000000;
constexpr std::uint64_t tenth_bits = numeric::bits_of(0.1);
constexpr std::uint64_t one_bits = numeric::bits_of(1.0);
constexpr std::uint64_t ten_to_7_bits = numeric::bits_of(1e7);
constexpr std::uint64_t ten_to_17_bits = numeric::bits_of(1e17);

// Zero, the infinities and NaN.
void write_special(double value, char* field) {
  const char* text = std::isnan(value) ? nan_field
                     : value == 0      ? (std::signbit(value) ? minus_zero_field : zero_field)
                     : value > 0       ? infinity_field
                                       : minus_infinity_field;
  std::memcpy(field, text, real_field_width);
}

// The field of a finite nonzero value from its digits.
inline void lay_out(bool negative, std::uint64_t magnitude_bits, numeric::DecimalDigits digits,
                    char* field) {
  if (magnitude_bits >= tenth_bits && magnitude_bits < ten_to_17_bits) {
    // Fixed form: the number text ends at column 19; five blanks follow.
    if (magnitude_bits < one_bits) {
      // "0." and the 17 digits, the sign in column 0.
      field[0] = negative ? '-' : ' ';
      field[1] = '0';
      numeric::write_decimal_digits(digits, 0, field + 2);
    } else {
      // k = x + 1 integer digits from column 2, the point behind them.
      field[0] = ' ';
      field[1] = negative ? '-' : ' ';
      numeric::write_decimal_digits(digits, digits.exponent + 1, field + 2);
    }
    std::memset(field + 20, ' ', 5);
  } else {
    // Exponent form: [-]d.dddddddddddddddd from column 2, E, the exponent's
    // sign and three digits.
    const int x = digits.exponent;
    const int exponent = x < 0 ? -x : x;
    field[0] = ' ';
    field[1] = negative ? '-' : ' ';
    numeric::write_decimal_digits(digits, 1, field + 2);
    field[20] = 'E';
    field[21] = x < 0 ? '-' : '+';
    field[22] = static_cast<char>('0' + exponent / 100);
    std::memcpy(field + 23, numeric::digits_detail::digit_pairs.text + 2 * (exponent % 100), 2);
  }
}

// Whole numbers from 1 to 10^7 - 1 (time columns, counts): exact, so the 17
// digits are the number's own k digits and zeros, with no scaling. The point
// and the first zeros follow the k digits in one word at column 2.
inline void write_small_integer(bool negative, std::uint32_t n, char* field) {
  // t = floor(w log10 2) from the bit width w: the digit count is t or t + 1.
  const auto t = static_cast<int>(std::bit_width(n) * 1233 >> 12);
  const int k = t + (n >= numeric::digits_detail::powers_of_ten[t] ? 1 : 0);
  const std::uint64_t eight = numeric::eight_digits(n);
  const std::uint64_t zeros = 0x3030303030303030;
  const std::uint64_t number =
      eight >> (64 - 8 * k) | std::uint64_t{'.'} << (8 * k) | zeros << (8 * k) << 8;
  static constexpr char zeros_and_blanks[] = "00000000000     ";
  std::memcpy(field + 9, zeros_and_blanks, 16);
  std::memcpy(field + 2, &number, 8);
  field[0] = ' ';
  field[1] = negative ? '-' : ' ';
}

// A value whose digits the product alone does not decide.
[[gnu::noinline]] void write_undecided(double value, char* field) {
  const auto bits = numeric::bits_of(value);
  const double magnitude = std::fabs(value);
  lay_out((bits & sign_bit) != 0, bits & ~sign_bit, numeric::decimal_digits(magnitude), field);
}

}  // namespace
}  // namespace detail

void write_real(double value, char* field) {
  using namespace detail;
  const auto bits = numeric::bits_of(value);
  const std::uint64_t magnitude_bits = bits & ~sign_bit;
  // Zero, infinities and NaN: magnitude bits 0 and from those of infinity on.
  if (magnitude_bits - 1 >= infinity_bits - 1) return write_special(value, field);
  const double magnitude = numeric::double_from_bits(magnitude_bits);
  if (magnitude_bits - one_bits < ten_to_7_bits - one_bits) {
    const auto whole = static_cast<std::uint32_t>(magnitude);
    if (static_cast<double>(whole) == magnitude)
      return write_small_integer((bits & sign_bit) != 0, whole, field);
  }
  numeric::DecimalDigits digits;
  if (!numeric::decimal_digits_by_product(magnitude, digits)) return write_undecided(value, field);
  lay_out((bits & sign_bit) != 0, magnitude_bits, digits, field);
}

}  // namespace textio
