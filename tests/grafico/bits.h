// Doubles compared by their bits, and shown in hexfloat when they differ.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace grafico_test {

inline std::uint64_t bits_of(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline std::string hex_of(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a (0x%016llx)", value,
                static_cast<unsigned long long>(bits_of(value)));
  return text;
}

}  // namespace grafico_test
