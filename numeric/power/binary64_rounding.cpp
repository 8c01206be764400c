// The final rounding of every path, in one place. A result that falls below
// 2^-1022 is rounded straight to the subnormal grid, never first to 53 bits
// and then again to that grid: the two roundings can disagree with the one.
#include "numeric/detail/binary64_rounding.h"

#include <algorithm>
#include <bit>

#include "numeric/binary64_bits.h"

namespace numeric::power {

namespace {

constexpr std::uint64_t infinity_bits = 0x7FF0000000000000;

// The number of bits of magnitude (0 for zero).
int bit_length(std::span<const std::uint64_t> magnitude) {
  for (std::size_t i = magnitude.size(); i-- > 0;) {
    if (magnitude[i] != 0) return 64 * static_cast<int>(i) + (64 - std::countl_zero(magnitude[i]));
  }
  return 0;
}

// Whether any bit of magnitude below bit `count` is set.
bool any_bit_below(std::span<const std::uint64_t> magnitude, int count) {
  if (count <= 0) return false;
  const auto whole = std::min(static_cast<std::size_t>(count / 64), magnitude.size());
  for (std::size_t i = 0; i < whole; ++i) {
    if (magnitude[i] != 0) return true;
  }
  if (whole == magnitude.size() || count % 64 == 0) return false;
  return (magnitude[whole] & ((std::uint64_t{1} << (count % 64)) - 1)) != 0;
}

}  // namespace

Binary64Parts parts_of(double x) {
  const std::uint64_t bits = bits_of(x) & ~(std::uint64_t{1} << 63);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const int biased = static_cast<int>(bits >> 52);
  if (biased != 0) return {fraction | std::uint64_t{1} << 52, biased - 1075};
  const int shift = std::countl_zero(fraction) - 11;
  return {fraction << shift, -1074 - shift};
}

std::uint64_t bits_at(std::span<const std::uint64_t> magnitude, int offset) {
  const int limb = offset >= 0 ? offset / 64 : -((63 - offset) / 64);
  const int bit = offset - 64 * limb;
  const auto word = [&](int i) -> std::uint64_t {
    return i >= 0 && static_cast<std::size_t>(i) < magnitude.size()
               ? magnitude[static_cast<std::size_t>(i)]
               : 0;
  };
  if (bit == 0) return word(limb);
  return word(limb) >> bit | word(limb + 1) << (64 - bit);
}

double round_to_binary64(std::span<const std::uint64_t> magnitude, int exponent) {
  const int length = bit_length(magnitude);
  if (length == 0) return 0.0;
  const int top = exponent + length - 1;  // floor(log2(value))
  if (top >= 1024) return double_from_bits(infinity_bits);
  // The unit of the last place at the value's own grid.
  const int unit = std::max(top - 52, -1074);
  const int dropped = unit - exponent;               // bits of magnitude below that unit
  std::uint64_t kept = bits_at(magnitude, dropped);  // < 2^53 since top - unit <= 52
  if (dropped > 0) {
    const bool half = (bits_at(magnitude, dropped - 1) & 1) != 0;
    if (half && ((kept & 1) != 0 || any_bit_below(magnitude, dropped - 1))) ++kept;
  }
  // A normal value's exponent field is unit + 1075, and kept's bit 52 adds
  // the 1 to (unit + 1074) << 52; a subnormal's unit is -1074. A carry out
  // of 53 bits gives the next binade's bits, or +inf's.
  const std::uint64_t bits = (static_cast<std::uint64_t>(unit + 1074) << 52) + kept;
  return double_from_bits(std::min(bits, infinity_bits));
}

}  // namespace numeric::power
