// Binary64 to 17 correctly rounded significant digits.
#pragma once

#include <cstdint>

namespace textio {

/// `significand` times 10^(`exponent` - 16): the significand has exactly 17
/// digits, 10^16 <= significand < 10^17, and `exponent` is the decimal
/// exponent of its leading digit.
struct DecimalDigits {
  std::uint64_t significand;
  int exponent;
};

/// The 17 significant digits of a finite `magnitude` > 0, the exact binary
/// value rounded to nearest, ties to even. Integer arithmetic only, so the
/// floating-point rounding mode plays no part. Does not allocate.
DecimalDigits decimal_digits(double magnitude);

/// Writes the digits of `magnitude` (finite, > 0) as "d.dddddddddddddddd",
/// 18 bytes at `out`, and returns the decimal exponent of the first digit.
int write_decimal_digits(double magnitude, char* out);

/// Writes `value` < 10^8 as exactly 8 digits, leading zeros included.
void write_eight_digits(std::uint32_t value, char* out);

}  // namespace textio
