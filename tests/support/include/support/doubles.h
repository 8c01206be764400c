// A double's bits, and the way a failing test prints one: decimal, hexfloat
// and bits, so that neighbours told apart by the last bit show as different.
#pragma once

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

namespace support {

// Through the compiler's builtin: the web build's library has no std::bit_cast.
inline std::uint64_t bits_of(double value) { return __builtin_bit_cast(std::uint64_t, value); }
inline double from_bits(std::uint64_t bits) { return __builtin_bit_cast(double, bits); }

// How many doubles apart two finite values of the same sign are.
inline std::uint64_t ulps_apart(double a, double b) {
  const std::uint64_t x = bits_of(a) & ~(std::uint64_t{1} << 63);
  const std::uint64_t y = bits_of(b) & ~(std::uint64_t{1} << 63);
  return x > y ? x - y : y - x;
}

inline std::string describe(double value) {
  char text[80];
  std::snprintf(text, sizeof text, "%.17g = %a (bits %016" PRIX64 ")", value, value,
                bits_of(value));
  return text;
}

}  // namespace support
