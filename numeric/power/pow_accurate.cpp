// The accurate path of the power: x^y = 2^k * e^r evaluated in the binary
// floating point of pow_multiprecision.h at P = 64 * limbs bits, enclosed
// by a proven bound, rounded at both ends of the enclosure; Ziv's loop
// doubles P until both ends round alike.
//
// Notation: u = 2^(1 - P), the bound of one truncation. Every operation
// truncates toward zero, so a product or quotient of positive numbers is
// low by a factor in (1 - u, 1], and n such factors by one in [1 - n u, 1]
// (Bernoulli: (1 - u)^n >= 1 - n u). The bounds below are of that form,
// first order only where a second-order term is far below the slack taken.
//
// 1. Reduction. x = X * 2^e with 2^52 <= X < 2^53; with c = 2^52, or 2^53
//    when X^2 > 2^105, x = 2^E * m, m = X / c in [2^-1/2, 2^1/2], and
//    ln x = E ln 2 + ln m, ln m = 2 atanh(s), s = (X - c) / (X + c),
//    |s| <= 3 - 2 sqrt(2) < 0.17158, z = s^2 < 0.029438 < 2^-5.08.
//    |E| <= 1074 (x down to 2^-1074), and |E ln 2| >= 0.693 > 2 |ln m|
//    when E != 0, so E ln 2 + ln m never cancels below half its larger
//    term.
//
// 2. atanh(s) = sum over k >= 0 of |s|^(2k+1) / (2k+1), terms of one sign.
//    s~ is one truncated quotient; z~ = s~^2 is low by at most 3u; the
//    power p~_k = p~_(k-1) z~ by at most (4k + 1) u; the term t~_k =
//    p~_k / (2k+1) by at most (4k + 2) u. Against atanh|s| >= |s|, the
//    terms' errors add up to sum (4k+2) u |s| z^k / (2k+1) = 2u|s| / (1-z)
//    < 2.061 u |s|. The series stops at the first K with top_bit(p~_K) <=
//    top_bit(s~) - P - 3, so p~_K < |s~| 2^(-P-2); the exact p_K is at most
//    2 p~_K (its factor is above 1/2) < |s| u / 4, and the tail from K on is
//    at most p_K / (3 (1 - z)) < 0.09 u |s|. Since p~_k <= |s| z^k and
//    top_bit(s~) >= top_bit(s) - 1, the stop comes by k >= (P + 5) / 5.08,
//    so K <= P/5 + 3 terms and K - 1 sums, each low by less than u of the
//    total. ln m~ = 2 S~ is low by a relative eps_m <= (K - 1 + 2.061 + 0.09)
//    u <= (P/5 + 4.2) u.
//    ln 2 is the same series at s = 1/3 (z = 1/9, so K <= P'/3 + 4), low
//    by at most (P'/3 + 6) u' at P' bits. It is computed at P' = P + 64 or
//    more (once, at 1088 bits, for P <= 1024) and truncated to P bits: low
//    by at most u + 2^-64 (P'/3 + 6) u < 1.001 u for any P below 2^50.
//
// 3. L~ = E ln2~ + ln m~: E ln2~ is low by at most 2.001 u. With one sign,
//    the sum is one more truncation: eps_L <= eps_m + 3.001 u. With
//    opposite signs the error is at most the operands' (2.001 u |E ln 2| +
//    eps_m |ln m|) and the alignment's (u times the larger operand), the
//    larger operand is at most 2 |L| and |ln m| <= |L| (step 1), so
//    eps_L <= eps_m + 6.002 u <= (P/5 + 10.21) u. When E = 0, L~ = ln m~.
//
// 4. t~ = y L~ (y exact): eps_t <= eps_L + 1.001 u. The caller's bound
//    |y log2 x| < 1100 gives |t| < 762.5, so |t~ - t| <= (152.5 P + 8550) u.
//
// 5. k = floor(t_d * log2(e)_d), with t_d the binary64 estimate of t~ and
//    log2(e)_d the constant's (relative errors near 2^-52 each, and one
//    rounding of the product): within 2^-40 of t~ / ln 2, so k is
//    floor(t~ / ln 2) or one off, and
//    r~ = t~ - k ln2~ lies in [-2^-40, ln 2 + 2^-40]; a negative r~ takes
//    one ln2~ more (k - 1), so r~ in [0, 0.7232]. |k| <= 1102 and
//    |k ln 2| < 764: k ln2~ is off by at most 764 * 2.001 u < 1529 u, the
//    subtraction by at most 764 u (alignment), the correction by 2 u. With
//    r = t - k ln 2 exactly, x^y = 2^k e^r and
//    |r~ - r| <= Delta = (152.5 P + 10845) u.
//
// 6. e^r~ = (e^(r~ 2^-h))^(2^h). With r' = r~ 2^-h <= 0.7232 * 2^-h and
//    h >= 8, the Taylor terms a_j = r'^j / j! come from a_(j-1) r' / j,
//    low by at most 2 j u; their errors add up to at most 2u r' e^r' <
//    0.006 u e^r'. The sum stops at the first term with top_bit <= -P - 3:
//    that term is below 2^(-P-2), the exact one below twice as much, and
//    the tail from it on below 1.003 * 2^(-P-1) < 0.26 u. Since a_j <
//    2^(-8.46 j), the stop comes by j = (P + 2) / 8.46, so at most P/8 + 1
//    sums, each low by u. e^r' is thus low by a relative D_0 <= (P/8 + 1.27)
//    u. Each squaring doubles the truncated number's relative deficit and
//    truncates once more: 1 - D_(i+1) >= (1 - D_i)^2 (1 - u), so after h
//    squarings D_h <= 2^h D_0 + (2^h - 1) u < 2^h (P/8 + 2.27) u.
//
// 7. v = 2^k w~ with w~ = e^r~ (1 - D_h) and x^y = 2^k e^r, so
//    |v - x^y| <= eps x^y with eps <= 1.0001 Delta + D_h
//    <= (153 P + 10847 + 2^h (P/8 + 3)) u. With w~ = M * 2^f and
//    M < 2^P, x^y <= v / (1 - eps) < 1.0001 * 2^P * 2^f * 2^k, so x^y lies
//    within (M +- B) * 2^(f+k) for B = 2.0002 (153 P + 10847 + 2^h (P/8 +
//    3)) (u 2^P = 2), which error_in_units rounds up. Both ends are rounded
//    once to binary64; rounding is monotone, so when they agree, x^y rounds
//    to the same value.
//
// Termination: h is at most 32, so B grows as a polynomial in P while the
// enclosure's relative width is below B 2^(2-P). x^y is neither a binary64
// midpoint nor the one boundary of overflow (a midpoint too), the only
// points where rounding to nearest jumps, so some P puts the enclosure
// between two of them: the loop ends.
#include "numeric/detail/pow_accurate.h"

#include <cmath>
#include <cstdint>

#include "numeric/detail/binary64_rounding.h"
#include "numeric/detail/pow_multiprecision.h"
#include "numeric/wide_product.h"

namespace numeric::power {

namespace {

// 2 atanh(numerator / denominator) = ln((denominator + numerator) /
// (denominator - numerator)), negated when asked, for numerator /
// denominator <= 1/3.
BigFloat log_of_ratio(std::uint64_t numerator, std::uint64_t denominator, bool negative,
                      int limbs) {
  BigFloat sum(limbs);
  if (numerator == 0) return sum;
  big_divide(big_from_integer(limbs, numerator, 0, false), denominator, sum);
  BigFloat square(limbs);
  big_multiply(sum, sum, square);
  const int last_top_bit = sum.top_bit() - sum.precision() - 3;
  BigFloat power = sum;
  BigFloat term(limbs);
  for (std::uint64_t k = 1;; ++k) {
    big_multiply(power, square, power);
    if (power.is_zero() || power.top_bit() <= last_top_bit) break;
    big_divide(power, 2 * k + 1, term);
    big_add(sum, term, sum);
  }
  sum.exponent += 1;
  sum.negative = negative;
  return sum;
}

constexpr int cached_ln2_limbs = 17;

// ln 2 at 64 bits more than any precision up to 1024 bits, computed once.
const BigFloat& cached_ln2() {
  static const BigFloat ln2 = log_of_ratio(1, 3, false, cached_ln2_limbs);
  return ln2;
}

BigFloat ln2_at(int limbs) {
  if (limbs < cached_ln2_limbs) return big_with_limbs(cached_ln2(), limbs);
  return big_with_limbs(log_of_ratio(1, 3, false, limbs + 1), limbs);
}

// ln x as E ln 2 + 2 atanh(s) (the file's head, steps 1 to 3).
BigFloat log_of(double x, const BigFloat& ln2) {
  const int limbs = ln2.limbs();
  const Binary64Parts parts = parts_of(x);
  const std::uint64_t significand = parts.significand;
  const bool above_root_two = wide::u128{significand} * significand > wide::u128{1} << 105;
  const std::uint64_t unit = std::uint64_t{1} << (above_root_two ? 53 : 52);
  const int binary_exponent = parts.exponent + (above_root_two ? 53 : 52);
  const bool below_one = significand < unit;
  BigFloat log = log_of_ratio(below_one ? unit - significand : significand - unit,
                              significand + unit, below_one, limbs);
  if (binary_exponent != 0) {
    BigFloat whole(limbs);
    big_multiply(ln2, static_cast<std::uint64_t>(std::abs(binary_exponent)), whole);
    whole.negative = binary_exponent < 0;
    big_add(whole, log, log);
  }
  return log;
}

// e^r for 0 <= r <= 0.7232: Taylor's series at r 2^-halvings, then squared
// back (the head, step 6).
BigFloat exp_of_reduced(const BigFloat& r, int halvings) {
  const int limbs = r.limbs();
  BigFloat sum = big_from_integer(limbs, 1, 0, false);
  BigFloat scaled = r;
  scaled.exponent -= halvings;
  BigFloat term = sum;
  const int last_top_bit = -sum.precision() - 3;
  for (std::uint64_t j = 1;; ++j) {
    big_multiply(term, scaled, term);
    big_divide(term, j, term);
    if (term.is_zero() || term.top_bit() <= last_top_bit) break;
    big_add(sum, term, sum);
  }
  for (int i = 0; i < halvings; ++i) big_multiply(sum, sum, sum);
  return sum;
}

// Eight halvings at 128 bits, eight more at each doubling, at most 32.
int halvings_for(int limbs) {
  int halvings = 8;
  for (int l = 4; l <= limbs && halvings < 32; l *= 2) halvings += 8;
  return halvings;
}

// B of the head's step 7, in units of the last place of w~.
std::uint64_t error_in_units(int precision, int halvings) {
  const auto p = static_cast<std::uint64_t>(precision);
  const std::uint64_t bound = 153 * p + 10847 + ((p / 8 + 3) << halvings);
  return 2 * bound + bound / 4096 + 1;
}

// (M +- units) * 2^exponent rounded, for M = w~'s magnitude.
double round_offset(const BigFloat& w, std::uint64_t units, bool above, int exponent) {
  std::vector<std::uint64_t> end(w.magnitude);
  end.push_back(0);
  std::uint64_t carry = units;
  for (std::size_t i = 0; i < end.size() && carry != 0; ++i) {
    const std::uint64_t limb = end[i];
    if (above) {
      end[i] = limb + carry;
      carry = end[i] < limb ? 1 : 0;
    } else {
      end[i] = limb - carry;
      carry = limb < carry ? 1 : 0;
    }
  }
  return round_to_binary64(end, exponent);
}

}  // namespace

PowerEnclosure enclose_power(double x, double y, int limbs) {
  const BigFloat ln2 = ln2_at(limbs);
  BigFloat t = log_of(x, ln2);
  const Binary64Parts y_parts = parts_of(y);
  big_multiply(t, big_from_integer(limbs, y_parts.significand, y_parts.exponent, y < 0), t);

  auto k = static_cast<int>(std::floor(big_estimate(t) * 1.4426950408889634));
  BigFloat r = t;
  if (k != 0) {
    BigFloat whole(limbs);
    big_multiply(ln2, static_cast<std::uint64_t>(std::abs(k)), whole);
    whole.negative = k > 0;
    big_add(t, whole, r);
  }
  if (r.negative && !r.is_zero()) {
    --k;
    big_add(r, ln2, r);
  }

  const int halvings = halvings_for(limbs);
  const BigFloat w = exp_of_reduced(r, halvings);
  const std::uint64_t units = error_in_units(w.precision(), halvings);
  return {round_offset(w, units, false, w.exponent + k),
          round_offset(w, units, true, w.exponent + k)};
}

double accurate_power(double x, double y) {
  for (int limbs = 2;; limbs *= 2) {
    const PowerEnclosure enclosure = enclose_power(x, y, limbs);
    if (enclosure.below == enclosure.above) return enclosure.below;
  }
}

}  // namespace numeric::power
