#include "grafico/base64.h"

#include <cstdint>

namespace grafico {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::uint32_t byte_at(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

// The digit of the group's six bits that start `shift` bits from its right.
char digit(std::uint32_t group, int shift) { return alphabet[(group >> shift) & 63u]; }

}  // namespace

std::string base64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t group =
        byte_at(bytes, i) << 16 | byte_at(bytes, i + 1) << 8 | byte_at(bytes, i + 2);
    for (int shift = 18; shift >= 0; shift -= 6) out += digit(group, shift);
  }
  // One or two bytes left: their digits, then '=' for each digit missing.
  std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t group = byte_at(bytes, i) << 16;
    if (rest == 2) group |= byte_at(bytes, i + 1) << 8;
    out += digit(group, 18);
    out += digit(group, 12);
    out += rest == 2 ? digit(group, 6) : '=';
    out += '=';
  }
  return out;
}

}  // namespace grafico
