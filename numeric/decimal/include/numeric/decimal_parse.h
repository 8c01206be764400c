// Decimal text to the nearest binary64, any number of digits.
#pragma once

#include <cstdint>

namespace numeric {

/// The binary64 nearest to ±`significand` * 10^`exponent` (minus when
/// `negative`), ties to even, with subnormals, an infinity beyond the largest
/// finite value and a zero below half the smallest subnormal, the sign kept on
/// zeros and infinities. Any 64-bit `significand`. Integer arithmetic only:
/// the floating-point rounding mode plays no part.
double decimal_to_binary64(std::uint64_t significand, std::int64_t exponent, bool negative);

/// The same for a decimal of more than 19 significant digits, from what a
/// scanner keeps of it: its first 19 significant digits `significand` times
/// 10^`exponent`, and the whole of its digits, [first, last) (digits, at most
/// one '.', leading zeros allowed) times 10^`text_exponent`, with `more` when
/// digits not all zero follow that text. The digits after the 19 are not all
/// zero. The nearest binary64 of `significand` and of `significand` + 1
/// decides, unless the two differ; then the text is compared exactly with
/// the midpoint between them.
double long_decimal_to_binary64(std::uint64_t significand, std::int64_t exponent, bool negative,
                                const char* first, const char* last, std::int64_t text_exponent,
                                bool more);

/// The significant digits of a long decimal that long_decimal_to_binary64
/// compares; after them only whether any digit is not zero counts. The bound,
/// stated here alone: the midpoint of two neighbouring binary64 values is
/// (2m + 1) * 2^e with 2m + 1 < 2^54 and e >= -1075, at most 768 significant
/// digits (16.3 of the odd factor, 751.4 of 5^1075), so a text that agrees
/// with it in 768 digits lies above it exactly when a nonzero digit follows.
inline constexpr int long_decimal_compared_digits = 768;

/// The same for the text [+|-]digits[.digits][(e|E)[+|-]digits], with any
/// number of digits, at least one in the mantissa. Returns false, leaving
/// `value` alone, for any other text.
bool parse_decimal(const char* first, const char* last, double& value);

}  // namespace numeric
