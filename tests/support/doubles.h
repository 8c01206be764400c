// A double's bits, and the way a failing test prints one: decimal, hexfloat
// and bits, so that neighbours told apart by the last bit show as different.
#pragma once

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "textio/binary64_bits.h"

namespace support {

inline std::uint64_t bits_of(double value) { return textio::bits_of(value); }
inline double from_bits(std::uint64_t bits) { return textio::double_from_bits(bits); }

inline std::string describe(double value) {
  char text[80];
  std::snprintf(text, sizeof text, "%.17g = %a (bits %016" PRIX64 ")", value, value,
                bits_of(value));
  return text;
}

}  // namespace support
