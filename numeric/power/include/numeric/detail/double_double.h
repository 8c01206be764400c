// Exact sums and products of two binary64 values as unevaluated pairs
// hi + lo, without a fused multiply-add (some runtimes' fma is wrong, others'
// slow). Each result is exact under round to nearest when nothing overflows
// or underflows. Every product that meets a sum is rounded on its own
// (rounded_product.h), whatever the build contracts.
#pragma once

#include <cstdint>

#include "numeric/binary64_bits.h"
#include "numeric/rounded_product.h"

namespace numeric::power::double_double {

struct Pair {
  double hi;
  double lo;
};

// a + b = hi + lo exactly, hi = a + b rounded, when |a| >= |b| or a = 0
// (Dekker).
inline Pair fast_two_sum(double a, double b) {
  const double hi = a + b;
  return {hi, b - (hi - a)};
}

// a + b = hi + lo exactly, hi = a + b rounded, for any a and b (Knuth).
inline Pair two_sum(double a, double b) {
  const double hi = a + b;
  const double b_part = hi - a;
  const double a_part = hi - b_part;
  return {hi, (a - a_part) + (b - b_part)};
}

// a = hi + lo with hi of at most 26 significant bits and lo of at most 26
// (Veltkamp), for |a| < 2^996.
inline Pair split(double a) {
  const double scaled = product(a, 134217729.0);  // 2^27 + 1
  const double hi = scaled - (scaled - a);
  return {hi, a - hi};
}

// a = hi + lo with hi the significand's top 26 bits, lo the other 27: a
// split by the bits, cheaper than Veltkamp's where a's sign and size are
// known to be normal.
inline Pair split_by_bits(double a) {
  const double hi = double_from_bits(bits_of(a) & ~((std::uint64_t{1} << 27) - 1));
  return {hi, a - hi};
}

// a b = hi + lo exactly, hi = a b rounded (Dekker), when the exponents of a
// and b add up to at least -970 and |a|, |b| < 2^996.
inline Pair two_product(double a, double b) {
  const double hi = product(a, b);
  const Pair x = split(a);
  const Pair y = split(b);
  const double error = ((product(x.hi, y.hi) - hi) + product(x.hi, y.lo) + product(x.lo, y.hi)) +
                       product(x.lo, y.lo);
  return {hi, error};
}

// a^2 = hi + lo exactly, as two_product(a, a) with one split.
inline Pair two_square(double a) {
  const double hi = product(a, a);
  const Pair x = split(a);
  const double error =
      ((product(x.hi, x.hi) - hi) + product(2, product(x.hi, x.lo))) + product(x.lo, x.lo);
  return {hi, error};
}

}  // namespace numeric::power::double_double
