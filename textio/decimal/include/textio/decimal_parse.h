// Decimal text of at most 19 significant digits to the nearest binary64.
#pragma once

#include <cstdint>

namespace textio {

/// Sets `value` to the binary64 nearest to ±`significand` * 10^`exponent`
/// (minus when `negative`), ties to even, with subnormals, an infinity beyond
/// the largest finite value and a zero below half the smallest subnormal, the
/// sign kept on zeros and infinities. `significand` < 10^19. Integer
/// arithmetic only: the floating-point rounding mode plays no part. Returns
/// false, leaving `value` alone, in the rare case that the 128-bit scaling
/// cannot decide the rounding; the caller then converts another way.
bool decimal_to_binary64(std::uint64_t significand, std::int64_t exponent, bool negative, double& value);

/// The same for the text [+|-]digits[.digits][(e|E)[+|-]digits], at least one
/// mantissa digit. Returns false, leaving `value` alone, for any other text,
/// for more than 19 significant digits (unless the rest are zeros), and when
/// the scaling cannot decide.
bool parse_decimal(const char* first, const char* last, double& value);

}  // namespace textio
