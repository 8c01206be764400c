// The one wide multiplication of both conversions: a 64-bit significand by a
// 128-bit power of ten from the table, the top 128 bits of the 192-bit
// product kept.
#pragma once

#include <cstdint>

#include "numeric/power_of_ten.h"

namespace numeric::wide {

// Every supported compiler (GCC and clang, x86-64 and WebAssembly) has it.
__extension__ typedef unsigned __int128 u128;

/// a * b from 32-bit halves: four products, each of which fits in 64 bits.
inline u128 product_from_halves(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t half = 0xFFFFFFFF;
  const std::uint64_t low_low = (a & half) * (b & half);
  const std::uint64_t high_low = (a >> 32) * (b & half);
  const std::uint64_t low_high = (a & half) * (b >> 32);
  const std::uint64_t high_high = (a >> 32) * (b >> 32);
  // At most (2^32 - 1) * 2 + (2^32 - 1)^2 = 2^64 - 1: no carry is lost.
  const std::uint64_t middle = (low_low >> 32) + (high_low & half) + low_high;
  const std::uint64_t high = high_high + (high_low >> 32) + (middle >> 32);
  return u128{high} << 64 | (middle << 32 | (low_low & half));
}

/// a * b in full. WebAssembly has no 64 x 64 -> 128 instruction, and its
/// compilers make the 128-bit product a call to a full 128 x 128 multiply;
/// the halves are four of its 64-bit multiplies. PLUVO_WIDE_PRODUCT_FROM_HALVES
/// takes that route on any target, for the tests.
inline u128 product(std::uint64_t a, std::uint64_t b) {
#if defined(__wasm__) || defined(PLUVO_WIDE_PRODUCT_FROM_HALVES)
  return product_from_halves(a, b);
#else
  return u128{a} * b;
#endif
}

/// floor(M * P / 2^64) for P the table's 10^p: the product less its low
/// word. Since P exceeds 10^p * 2^-k by less than 1, the result exceeds the
/// exact floor(M * 10^p * 2^-k / 2^64) by at most 1.
inline u128 top_of_product(std::uint64_t m, int p) {
  const power_of_ten::Power& power = power_of_ten::table[p - power_of_ten::first_exponent];
  return product(m, power.high) + (product(m, power.low) >> 64);
}

}  // namespace numeric::wide
