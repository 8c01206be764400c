// Products rounded to binary64 on their own, whatever the build's
// contraction setting. A compiler allowed to contract (-ffp-contract=fast)
// for a processor with a fused multiply-add may turn a * b + c into one
// fused operation, which skips the rounding of a * b: the printed digits
// change, and the exact sums and products of the power stop being exact. A
// product that passes through an empty asm statement, which the compiler
// cannot see through, reaches the sum as the rounded binary64 it was; where
// no such statement is known, a volatile store and load does the same.
// Products by powers of two are exact, fused or not, but go through it too:
// one rule, checked at a glance.
#pragma once

namespace numeric {

/// value, kept as the binary64 it is: no later operation fuses with the one
/// that made it.
inline double rounded(double value) {
#if (defined(__GNUC__) || defined(__clang__)) && \
    (defined(__x86_64__) || (defined(__i386__) && defined(__SSE2_MATH__)))
  __asm__("" : "+x"(value));
  return value;
#elif (defined(__GNUC__) || defined(__clang__)) && defined(__aarch64__)
  __asm__("" : "+w"(value));
  return value;
#else
  const volatile double kept = value;
  return kept;
#endif
}

/// RN(a b), never fused into a sum that follows.
inline double product(double a, double b) { return rounded(a * b); }

}  // namespace numeric
