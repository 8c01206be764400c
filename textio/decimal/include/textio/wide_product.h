// The one wide multiplication of both conversions: a 64-bit significand by a
// 128-bit power of ten from the table, the top 128 bits of the 192-bit
// product kept.
#pragma once

#include <cstdint>

#include "textio/power_of_ten_table.h"

namespace textio::wide {

// Every supported compiler (GCC and clang, x86-64 and WebAssembly) has it.
__extension__ typedef unsigned __int128 u128;

/// floor(M * P / 2^64) for P the table's 10^p: the product less its low
/// word. Since P exceeds 10^p * 2^-k by less than 1, the result exceeds the
/// exact floor(M * 10^p * 2^-k / 2^64) by at most 1.
inline u128 top_of_product(std::uint64_t m, int p) {
  const power_of_ten::Power& power = power_of_ten::table[p - power_of_ten::first_exponent];
  return u128{m} * power.high + ((u128{m} * power.low) >> 64);
}

}  // namespace textio::wide
