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
//   6. The digits are the exact binary value correctly rounded, ties to even;
//      std::to_chars with a precision gives exactly that. Seventeen
//      significant digits never round up into another form.
#include "textio/real_field.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace textio {

namespace detail {

constexpr std::size_t fixed_width = 20;
constexpr std::size_t fixed_trailing_blanks = real_field_width - fixed_width;
constexpr int significant_digits = 17;

// Every power of ten up to 1e16 is exact in binary64.
constexpr double powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,
                                    1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16};

void right_justify(const char* text, std::size_t length, char* field,
                   std::size_t width) {
  std::memset(field, ' ', width - length);
  std::memcpy(field + width - length, text, length);
}

void build_infnan_string(double value, char* field) {
  if (std::isnan(value)) {
    right_justify("NaN", 3, field, real_field_width);
  } else if (value > 0) {
    right_justify("Infinity", 8, field, real_field_width);
  } else {
    right_justify("-Infinity", 9, field, real_field_width);
  }
}

int integer_digits(double magnitude) {
  int k = 0;
  while (k < significant_digits && magnitude >= powers_of_ten[k]) ++k;
  return k;
}

void build_fixed_string(bool negative, double magnitude, char* field) {
  int fraction_digits =
      magnitude == 0 ? significant_digits - 1 : significant_digits - integer_digits(magnitude);
  char text[fixed_width + 8];
  char* cursor = text;
  if (negative) *cursor++ = '-';
  auto result = std::to_chars(cursor, text + sizeof text, magnitude,
                              std::chars_format::fixed, fraction_digits);
  cursor = result.ptr;
  if (fraction_digits == 0) *cursor++ = '.';
  right_justify(text, static_cast<std::size_t>(cursor - text), field, fixed_width);
  std::memset(field + fixed_width, ' ', fixed_trailing_blanks);
}

void build_exponent_string(bool negative, double magnitude, char* field) {
  // to_chars gives d.dddddddddddddddde+XX with two or three exponent digits.
  char digits[32];
  auto result = std::to_chars(digits, digits + sizeof digits, magnitude,
                              std::chars_format::scientific, significant_digits - 1);
  const char* exponent_mark = static_cast<const char*>(
      std::memchr(digits, 'e', static_cast<std::size_t>(result.ptr - digits)));
  std::size_t mantissa_length = static_cast<std::size_t>(exponent_mark - digits);
  const char* exponent_digits = exponent_mark + 2;
  std::size_t exponent_length = static_cast<std::size_t>(result.ptr - exponent_digits);

  char text[real_field_width];
  char* cursor = text;
  if (negative) *cursor++ = '-';
  std::memcpy(cursor, digits, mantissa_length);
  cursor += mantissa_length;
  *cursor++ = 'E';
  *cursor++ = exponent_mark[1];
  for (std::size_t pad = exponent_length; pad < 3; ++pad) *cursor++ = '0';
  std::memcpy(cursor, exponent_digits, exponent_length);
  cursor += exponent_length;
  right_justify(text, static_cast<std::size_t>(cursor - text), field, real_field_width);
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
