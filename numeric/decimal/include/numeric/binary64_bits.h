// The bits of a binary64 value and back, usable in constant expressions.
// Through the compiler's builtin rather than std::bit_cast, which the
// web build's standard library does not have yet.
#pragma once

#include <cstdint>

namespace numeric {

constexpr std::uint64_t bits_of(double value) { return __builtin_bit_cast(std::uint64_t, value); }

constexpr double double_from_bits(std::uint64_t bits) { return __builtin_bit_cast(double, bits); }

}  // namespace numeric
