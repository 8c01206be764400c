// The exact and midpoint cases of the power, found in integers.
//
// Write x = q_x 2^E with q_x odd, and y = n / 2^F with n odd, or F = 0 and
// n an integer (a finite binary64 y is one or the other). Every binary64
// value and every midpoint of two neighbours (the subnormal ones, the one
// between 0 and 2^-1074, the one between the largest finite value and
// 2^1024 included) is q 2^c with q odd and q < 2^54: a value's odd part
// divides its significand (< 2^53), a midpoint's is 2A + 1 for a
// significand A < 2^53.
//
// Suppose x^y = q 2^c with q odd. Raising both to the power 2^F gives
// q_x^n 2^(E n) = q^(2^F) 2^(c 2^F). If n = 0, x^y = 1. If n < 0,
// q^(2^F) q_x^|n| = 1, so q_x = q = 1: x is a power of two, and
// E n = c 2^F says E y is an integer.
// If n > 0, unique factorization gives q_x^n = q^(2^F) and E n = c 2^F; with
// n odd (or F = 0), 2^F divides E, and 2^F divides every prime's exponent
// in q_x (it divides n times it), so q_x = r^(2^F) and q = r^n.
//
// So x^y is a dyadic rational exactly when x = 2^E with E y an integer
// (x^y = 2^(E y)), or q_x = r^(2^F) with 2^F | E and n > 0 (x^y =
// r^n 2^(E n / 2^F)). For q = r^n < 2^54 with r >= 3: n <= 34 (3^35 >
// 2^55), and 3^(2^F) <= q_x < 2^53 gives F <= 5; so y = n / 2^F is in
// (0, 34] and y * 32 is an integer. For x = 2^E, 1 <= |E| <= 1074 < 2^11,
// so 2^F | E needs F <= 10, and y * 1024 is an integer. Those are the
// searches below; any other x^y is irrational, or rational and not dyadic,
// or dyadic with an odd part of 54 bits or more, and in none of these is
// it a binary64 or a midpoint: the accurate path's loop ends on it.
#include "numeric/detail/pow_exact.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "numeric/detail/binary64_rounding.h"
#include "numeric/wide_product.h"

namespace numeric::power {

namespace {

constexpr std::uint64_t odd_part_limit = std::uint64_t{1} << 54;

// q * 2^exponent rounded, q below 2^64.
double rounded(std::uint64_t q, std::int64_t exponent) {
  // Beyond these the value is far outside binary64's range either way.
  if (exponent > 2000) exponent = 2000;
  if (exponent < -2000) exponent = -2000;
  const std::uint64_t magnitude[1] = {q};
  return round_to_binary64(magnitude, static_cast<int>(exponent));
}

// floor(sqrt(v)) when v is a perfect square, else 0; v below 2^53.
std::uint64_t exact_square_root(std::uint64_t v) {
  auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(v)));
  while (root * root > v) --root;
  while ((root + 1) * (root + 1) <= v) ++root;
  return root * root == v ? root : 0;
}

// 2^(E y) for E != 0.
std::optional<double> power_of_two_power(int binary_exponent, double y) {
  if (std::fabs(y) >= 0x1p53) return rounded(1, (binary_exponent > 0) == (y > 0) ? 2000 : -2000);
  const double scaled = y * 1024;  // exact, and an integer below 2^63 when y * 1024 is one
  if (scaled != std::floor(scaled)) return std::nullopt;
  __extension__ typedef __int128 i128;
  const i128 product = i128{binary_exponent} * static_cast<std::int64_t>(scaled);
  if (product % 1024 != 0) return std::nullopt;
  const i128 exponent = product / 1024;
  return rounded(1, exponent > 2000    ? 2000
                    : exponent < -2000 ? -2000
                                       : static_cast<std::int64_t>(exponent));
}

// (q_x 2^E)^y for an odd q_x >= 3.
std::optional<double> odd_power(std::uint64_t odd, int binary_exponent, double y) {
  if (!(y > 0 && y <= 34)) return std::nullopt;
  const double scaled = y * 32;  // exact
  if (scaled != std::floor(scaled)) return std::nullopt;
  auto numerator = static_cast<std::uint64_t>(scaled);
  int fraction_bits = 5;
  while (fraction_bits > 0 && numerator % 2 == 0) {
    numerator /= 2;
    --fraction_bits;
  }
  const int denominator = 1 << fraction_bits;
  if (binary_exponent % denominator != 0) return std::nullopt;
  std::uint64_t root = odd;
  for (int i = 0; i < fraction_bits && root != 0; ++i) root = exact_square_root(root);
  if (root == 0) return std::nullopt;
  std::uint64_t q = 1;
  for (std::uint64_t i = 0; i < numerator; ++i) {
    if (wide::u128{q} * root >= odd_part_limit) return std::nullopt;
    q *= root;
  }
  return rounded(
      q, std::int64_t{binary_exponent / denominator} * static_cast<std::int64_t>(numerator));
}

}  // namespace

std::optional<double> exact_power(double x, double y) {
  const Binary64Parts parts = parts_of(x);
  const int zeros = std::countr_zero(parts.significand);
  const std::uint64_t odd = parts.significand >> zeros;
  const int binary_exponent = parts.exponent + zeros;
  if (y == 0 || (odd == 1 && binary_exponent == 0)) return 1.0;
  if (odd == 1) return power_of_two_power(binary_exponent, y);
  return odd_power(odd, binary_exponent, y);
}

}  // namespace numeric::power
