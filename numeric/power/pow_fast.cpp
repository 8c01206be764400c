// The fast path of the correctly rounded power: x^y = exp(y log x) in
// double-double arithmetic with a proven relative error bound, and a
// rounding test that returns the binary64 nearest x^y only when the bound
// decides it.
//
// Notation: u = 2^-53, RN the rounding to nearest of one operation; a name
// in the proof is the code's name of the same value, a pair's halves .hi and
// .lo. Every operation is rounded on its own: each product that meets a sum
// goes through product() (rounded_product.h), which no compiler fuses, and
// products by powers of two are exact. The exact sums and products of
// double_double.h are exact where they are used (their conditions are
// checked below). The tables and constants, the series' coefficients among
// them (none is left to the compiler's arithmetic), are the binary64 values
// nearest MPFR's at 256 bits, and the low half of a pair the value nearest
// what the high half leaves, so a pair is off by at most u times its low
// half. The accepted arguments: x > 0 finite, x != 1, and 2^-900 <= |y| <=
// 2^64 (beyond 2^64, |y log x| > 2^64 2^-54 and x^y is out of range anyway).
//
// 1. The logarithm's argument (reduce_logarithm_argument). x = 2^exponent m
//    exactly (a subnormal x scaled by 2^52 first), with the top 8 fraction
//    bits of m in [1, 2) naming the table's entry; from entry 106 (m >=
//    1.4140625) m is halved and exponent raised, so that m lies in
//    [0.70703125, 1.4140625) and exponent in [-1074, 1024]. The entry's c
//    has at most 9 significant bits: a multiple of 2^-9 where m is a
//    multiple of 2^-52 (unhalved), of 2^-8 where m is one of 2^-53 (halved),
//    c = 1 at entries 0 and 255, and the generator checks |m c - 1| < 2^-8
//    on every entry's interval. So m c is a multiple of 2^-61 within 2^-8 of
//    1, and r = m c - 1 is a binary64 (below 2^53 units of 2^-61). It is
//    computed exactly: m = m_parts.hi + m_parts.lo by its bits (26 and 27
//    bits), m_parts.hi c and m_parts.lo c are exact (35 and 36 bits),
//    m_parts.hi c - 1 is exact (it lies in [1/2, 2], Sterbenz), and the last
//    sum rounds to the binary64 r itself. So log x = exponent ln2 - log c +
//    log1p r with r exact, |r| < 2^-8, and r = 0 or |r| >= 2^-61 (nothing
//    below underflows).
//
// 2. The series (logarithm): log1p r = r - r^2/2 + r^3 (1/3 - r/4) + r^5 F(r),
//    F = fifth_and_higher_terms the series 1/5 - r/6 + ... cut after -r^5/10;
//    what is cut is below |r|^11/11 / (1 - 2^-8) <= 2^-83.45 |r|.
//    - r^2 = square.hi + square.lo exactly (two_square), their halves
//      exactly.
//    - r^3 ~ cube: cube.hi + c' = r square.hi exactly (two_product), cube.lo
//      = RN(c' + RN(r square.lo)), off by at most 3.01 u^2 |r|^3.
//    - 1/3 - r/4 ~ third_minus_quarter: third_hi - r/4 exactly (fast_two_sum,
//      |r/4| < third_hi), its low part plus third_lo rounded: off by at most
//      2^-106.4 (the rounding, 2^-106.9, and the constant's 2^-108.6).
//    - r^3 (1/3 - r/4) ~ third_and_fourth: cube.hi third_minus_quarter.hi
//      exactly, plus RN(cube.hi third_minus_quarter.lo) + RN(cube.lo
//      third_minus_quarter.hi), cube.lo third_minus_quarter.lo left out: off
//      by at most 2^-100 |r|^3 <= 2^-116 |r|, and |third_and_fourth.hi| <=
//      0.336 |r|^3 <= 2^-17.5 |r|.
//    - fifth_and_higher = RN(RN(square.hi cube.hi) F~), F~ by Horner from the
//      coefficients RN(+-1/k): F lies in [0.1993, 0.2007]; the coefficients,
//      the Horner steps and the last addition are off by at most 0.42 u <=
//      2.11 u F; square.hi cube.hi is r^5 within 3 u, rounded once more, and
//      the product once: fifth_and_higher is r^5 F within 7.2 u, and |r^5 F|
//      <= 2^-34.3 |r|, so it is off by at most 2^-84.45 |r|.
//    So the series' error is at most 2^-83.45 + 2^-84.45 + 2^-116 <=
//    2^-82.85 of |r| (T3 below).
//
// 3. The sum (logarithm). The high parts are summed exactly: r -
//    square.hi/2 = first (fast, |r| > square.hi/2), first.hi +
//    third_and_fourth.hi = series (fast, |first.hi| > |third_and_fourth.hi|),
//    exponent ln2_hi + minus_log_c.hi = scale (exponent ln2_hi is exact:
//    ln2_hi has 42 bits and |exponent| < 2^11; minus_log_c = -log c), scale.hi
//    + series.hi = sum (two_sum). Then low = first.lo + series.lo +
//    third_and_fourth.lo - square.lo/2 + scale.lo + minus_log_c.lo +
//    RN(exponent ln2_lo) + sum.lo summed in the order of table_low,
//    series_low and low, and fifth_and_higher last; the result is hi = sum.hi
//    and lo = low, unnormalized. With M the sum of the magnitudes of the low
//    terms but fifth_and_higher, the 7 additions before it are off by at
//    most 7.01 u M, whatever their order, the last one by u (M +
//    |fifth_and_higher|) <= u M + 2^-87.3 |r|, RN(exponent ln2_lo) by u
//    |exponent| 2^-44. The errors of the logarithm, against log x:
//      T1 = |exponent| |ln2_hi + ln2_lo - ln2| <= |exponent| 2^-97.05,
//      T2 = |minus_log_c.hi + minus_log_c.lo + log c| <= u^2 0.347 <=
//           2^-107.5,
//      T3 <= 2^-82.85 |r| (step 2),
//      T4 <= 8.03 u M + u |exponent| 2^-44 + 2^-87.3 |r|.
//    Three cases:
//    a) exponent = 0 and c = 1: log x = log1p r, |log x| >= |r| (1 - 2^-9),
//       scale = 0, and M <= 3.01 u |r|: the error is at most (2^-82.85 +
//       2^-87.3 + 2^-101) |r| <= 2^-82.77 |log x|.
//    b) exponent = 0 and c != 1: 1 + 2^-8 <= x < 1.4140625 or 0.70703125 <=
//       x < 1 - 2^-9, so |log x| > 2^-9 > |r|/2; |scale.hi|, |minus_log_c.hi|
//       <= 0.347, |sum.hi| <= 0.352, M <= 1.054 u: T3 + T4 <= 2^-81.85 |log
//       x| + 2^-86.3 |log x| + 2^-102.9, T2 <= 2^-107.5, and the constants
//       are below 2^-93.9 |log x|: at most 2^-81.78 |log x|.
//    c) exponent != 0: |log x| >= |exponent| ln2 - 0.3467 >= 0.3464
//       |exponent|, |r| < 2^-6.47 |log x|, M <= |exponent| 2^-43.99 (exponent
//       ln2_lo is the largest low term): T1 <= 2^-95.5, T3 <= 2^-89.3, T4 <=
//       2^-92.45 + 2^-95.5 + 2^-93.8, all of |log x|: at most 2^-89 |log x|.
//    So the logarithm hi + lo is log x within 2^-81.78 |log x|; and |lo| <=
//    2^-33.2 |hi|, fifth_and_higher being the largest low term (case b: it is
//    at most 2^-34.3 |r| < 2^-33.3 |log x|).
//
// 4. z = y log x (fast_power): y log_x.hi = y_log_x.hi + y_log_x.lo exactly
//    (two_product: |log_x.hi| > 2^-54, as |log x| > 2^-53 for x != 1, and |y|
//    >= 2^-900, so the exponents add up to -954 or more), then z.hi =
//    y_log_x.hi and z.lo = RN(y_log_x.lo + RN(y log_x.lo)), unnormalized:
//    |z.lo| <= 2^-33.19 |z.hi|, and the two roundings are off by at most
//    2^-85.18 |z| plus 2^-1075 should y log_x.lo underflow. With the
//    logarithm's error, z.hi + z.lo is y log x within 2^-81.65 |z| +
//    2^-1075. Past this point z.hi lies in [-707, 709], so x^y lies in
//    (2^-1021, 2^1023.1): normal, finite.
//
// 5. The exponential's reduction (exponential_rounded): k = the integer
//    nearest steps = RN(z.hi RN(256/ln2)) (the sum with rounder = 1.5 2^52
//    rounds it, |k| < 2^18), within 1/2 + 2^-34 of z.hi/C, C = ln2/256 =
//    step_hi + step_lo + (at most 2^-96.8), step_hi of 34 bits, |C - step_hi|
//    <= 2^-43, |step_lo| <= 2^-43.8. head = z.hi - k step_hi is exact: k
//    step_hi is (52 bits at most); if k = 0, head = z.hi; else |z.hi| >=
//    2^-10, both are multiples of 2^-62, and |head| <= C (1/2 + 2^-34) + 2^18
//    2^-43 < 2^-9. tail = RN(z.lo - RN(k step_lo)): with |k| <= |z.hi|/C +
//    0.51, the rounding of k step_lo and the step's rest left out are each at
//    most |z.hi| 2^-88.27 + 2^-97.77, and that of tail (|tail| <= |z.hi|
//    2^-32.88 + 2^-44.8) at most |z.hi| 2^-85.88 + 2^-97.8. r = r.hi + r.lo =
//    head + tail (two_sum), |r.hi| <= 0.0013541 < 2^-9.5, |r.lo| <= u |r.hi|,
//    and with k = 256 e + i (e = steps_index >> 8, i = steps_index & 0xFF),
//    x^y = 2^e 2^(i/256) exp(r*), r* = z - kC, where |r - r*| <= Delta =
//    |z.hi| 2^-81.55 + 2^-96.1 (step 4's error, these three, and |z| <=
//    |z.hi| (1 + 2^-33)).
//
// 6. The series (exponential): exp r = exp(r.hi) exp(r.lo). exp r.hi = 1 +
//    r.hi + r.hi^2/2 + r.hi^3 G(r.hi), G = third_and_higher_terms the series
//    1/6 + r/24 + ... cut after r^4/5040; what is cut is below 2^-91.3.
//    r.hi^2 = square.hi + square.lo exactly; G lies in [0.16661, 0.16672]
//    and G~ (Horner, coefficients RN(1/k!)) is off by at most 0.335 u <= 2.01
//    u G; third_and_higher = RN(RN(r.hi square.hi) G~) is r.hi^3 G within
//    5.03 u, and |r.hi^3 G| <= 2^-31.08, so within 2^-81.75. first = 1 + r.hi
//    and second = first.hi + square.hi/2 are exact (fast_two_sum), their lows
//    at most u each; low = third_and_higher + RN(r.lo second.hi) +
//    square.lo/2 + first.lo + second.lo, four additions of terms summing to
//    2^-31.079 at most: 2^-82.08; r.lo exp(r.hi) taken as r.lo second.hi and
//    exp(r.lo) as 1 + r.lo: 2^-93.5. So second.hi + low is exp r within
//    2^-80.9 absolute, 2^-80.89 relative (exp r >= 0.99862). Should r.hi be
//    so small that its powers underflow, each is off by 2^-1074 at most,
//    below 2^-1000 of a result near 1, inside the margin of step 8.
//
// 7. The table and the product: power.hi + power.lo is 2^(i/256) within 1.01
//    u^2. scaled = power.hi second.hi exactly (two_product), plus
//    RN(RN(power.hi low) + RN(power.lo second.hi)), power.lo low left out:
//    four errors of at most power.hi 2^-84.07 and one of power.hi 2^-105.9,
//    and scaled is at least 0.9986 power.hi: 2^-82.06 relative. fast_two_sum
//    makes it result.hi + result.lo exactly.
//
// 8. The bound: result / (x^y 2^-e) = (1 + dT)(1 + dP)(1 + dM) exp(+-Delta)
//    with |dT| <= 2^-105.9 (the table), |dP| <= 2^-80.89 (step 6), |dM| <=
//    2^-82.06 (step 7), and Delta <= 2^-72, so exp(Delta) - 1 <= Delta (1 +
//    2^-71): the relative error is at most |z.hi| 2^-81.55 + 2^-80.35, and
//    against result.hi (result <= result.hi (1 + u)) at most |z.hi|
//    2^-81.54 + 2^-80.34. The test uses error_slope = 2^-81 and error_floor
//    = 2^-80, above these by factors 1.45 and 1.27, far more than the three
//    roundings of width (3 u) and the rounding of result.lo -+ width (2^-105
//    result.hi) need.
//
// 9. The rounding test: the exact quotient x^y 2^-e lies between below =
//    result.hi + RN(result.lo - width) and above = result.hi + RN(result.lo
//    + width); rounding is monotone, so when both ends round to the same
//    binary64, so does it. That binary64 times 2^e (e in [-1020, 1022], a
//    power of two built from its bits) is exact and is the binary64 nearest
//    x^y, both being in the normal range. An exact x^y or a midpoint (the
//    caller's, before this) would only leave the test undecided, never
//    wrong.
#include "numeric/detail/pow_fast.h"

#include <cmath>
#include <cstdint>

#include "numeric/binary64_bits.h"
#include "numeric/detail/double_double.h"
#include "numeric/detail/pow_fast_tables.h"
#include "numeric/rounded_product.h"

namespace numeric::power {

namespace {

using double_double::fast_two_sum;
using double_double::Pair;
using double_double::split_by_bits;
using double_double::two_product;
using double_double::two_square;
using double_double::two_sum;
namespace tables = pow_fast_tables;

// The proven bound (step 8 above) of the rounding test: |result - x^y| <=
// (slope |z| + floor) result, with a margin.
constexpr double error_slope = 0x1p-81;
constexpr double error_floor = 0x1p-80;

// y outside these leaves the exact product y log x unproven (too small) or
// the result certainly out of the normal range (too large, as |log x| >
// 2^-54).
constexpr double smallest_y = 0x1p-900;
constexpr double largest_y = 0x1p64;
// z = y log x inside these keeps x^y and every step of the scaling inside
// the normal range.
constexpr double lowest_z = -707;
constexpr double highest_z = 709;

// x = 2^exponent m with m in [0.707, 1.415), and r = m c - 1 exactly for the
// table entry's c.
struct Reduction {
  int exponent;
  int entry;
  double r;
};

// Step 1.
Reduction reduce_logarithm_argument(double x) {
  std::uint64_t bits = bits_of(x);
  int exponent = -1023;
  if (bits >> 52 == 0) {  // subnormal: scaled exactly into the normal range
    bits = bits_of(x * 0x1p52);
    exponent -= 52;
  }
  exponent += static_cast<int>(bits >> 52);
  const int entry = static_cast<int>(bits >> 44 & 0xFF);
  constexpr std::uint64_t fraction_bits = (std::uint64_t{1} << 52) - 1;
  double m = double_from_bits((bits & fraction_bits) | bits_of(1.0));
  if (entry >= tables::first_halved_entry) {
    m *= 0.5;
    ++exponent;
  }
  const double c = tables::log_table[entry].reciprocal;
  const Pair m_parts = split_by_bits(m);
  return {exponent, entry, (product(m_parts.hi, c) - 1) + product(m_parts.lo, c)};
}

// F~: 1/5 - r/6 + r^2/7 - r^3/8 + r^4/9 - r^5/10, the series of (log1p r -
// r + r^2/2 - r^3/3 + r^4/4) / r^5, by Horner (step 2).
double fifth_and_higher_terms(double r) {
  const double* c = tables::log1p_series;
  double terms = c[5];
  for (int k = 4; k >= 0; --k) terms = c[k] + product(r, terms);
  return terms;
}

// log x as hi + lo, |lo| <= 2^-33.2 |hi|: left unnormalized, so that what
// follows waits only for hi.
Pair logarithm(double x) {
  const Reduction reduction = reduce_logarithm_argument(x);
  const double r = reduction.r;
  const auto& constants = tables::constants;

  // Step 2: log1p r = r - r^2/2 + r^3 (1/3 - r/4) + r^5 (1/5 - ...).
  const Pair square = two_square(r);
  Pair cube = two_product(r, square.hi);
  cube.lo += product(r, square.lo);
  Pair third_minus_quarter = fast_two_sum(constants.third_hi, product(-0.25, r));
  third_minus_quarter.lo += constants.third_lo;
  Pair third_and_fourth = two_product(cube.hi, third_minus_quarter.hi);
  third_and_fourth.lo +=
      product(cube.hi, third_minus_quarter.lo) + product(cube.lo, third_minus_quarter.hi);
  const double fifth_and_higher = product(product(square.hi, cube.hi), fifth_and_higher_terms(r));

  // Step 3: the high parts summed exactly, largest last; the low parts
  // beside them, the largest of which (the fifth and higher terms) last.
  const Pair first = fast_two_sum(r, product(-0.5, square.hi));
  const Pair series = fast_two_sum(first.hi, third_and_fourth.hi);
  const double exponent = reduction.exponent;
  const Pair& minus_log_c = tables::log_table[reduction.entry].minus_log;
  const Pair scale = two_sum(product(exponent, constants.ln2_hi), minus_log_c.hi);
  const Pair sum = two_sum(scale.hi, series.hi);
  // Summed as their terms come, the table's first.
  const double table_low = (scale.lo + minus_log_c.lo) + product(exponent, constants.ln2_lo);
  const double series_low =
      (first.lo + series.lo) + (third_and_fourth.lo - product(0.5, square.lo));
  const double low = ((table_low + series_low) + sum.lo) + fifth_and_higher;
  return {sum.hi, low};
}

// G~: 1/6 + r/24 + r^2/120 + r^3/720 + r^4/5040, the series of (exp r - 1 -
// r - r^2/2) / r^3, by Horner (step 6).
double third_and_higher_terms(double r) {
  const double* c = tables::exp_series;
  double terms = c[4];
  for (int k = 3; k >= 0; --k) terms = c[k] + product(r, terms);
  return terms;
}

// 2^q for q in [-1022, 1023].
double power_of_two(std::int64_t q) {
  return double_from_bits(static_cast<std::uint64_t>(q + 1023) << 52);
}

// x^y = 2^e 2^(i/256) exp(r) (step 5): the binary64 nearest, or nullopt when the
// bound leaves it undecided.
std::optional<double> exponential_rounded(Pair z) {
  // Step 5.
  const auto& constants = tables::constants;
  const double steps = product(z.hi, constants.steps_per_unit);
  constexpr double rounder = 0x1.8p52;  // its sums with |steps| < 2^51 are integers
  const double k = (steps + rounder) - rounder;
  const double head = z.hi - product(k, constants.step_hi);
  const double tail = z.lo - product(k, constants.step_lo);
  const Pair r = two_sum(head, tail);

  // Step 6: exp r = 1 + r + r^2/2 + r^3 (1/6 + ...), and exp(r.hi + r.lo) =
  // exp(r.hi) (1 + r.lo) as near as it matters.
  const Pair square = two_square(r.hi);
  const double third_and_higher = product(product(r.hi, square.hi), third_and_higher_terms(r.hi));
  const Pair first = fast_two_sum(1.0, r.hi);
  const Pair second = fast_two_sum(first.hi, product(0.5, square.hi));
  const double low = (third_and_higher + product(r.lo, second.hi)) +
                     ((product(0.5, square.lo) + first.lo) + second.lo);

  // Step 7.
  const auto steps_index = static_cast<std::int64_t>(k);
  const Pair& power = tables::exp_table[steps_index & 0xFF];
  Pair scaled = two_product(power.hi, second.hi);
  scaled.lo += product(power.hi, low) + product(power.lo, second.hi);
  const Pair result = fast_two_sum(scaled.hi, scaled.lo);

  // Steps 8 and 9.
  const double width = product(product(error_slope, std::fabs(z.hi)) + error_floor, result.hi);
  const double below = result.hi + (result.lo - width);
  const double above = result.hi + (result.lo + width);
  if (below != above) return std::nullopt;
  return below * power_of_two(steps_index >> 8);
}

}  // namespace

std::optional<double> fast_power(double x, double y) {
  const double magnitude_of_y = std::fabs(y);
  if (!(magnitude_of_y >= smallest_y && magnitude_of_y <= largest_y)) return std::nullopt;
  const Pair log_x = logarithm(x);
  // Step 4.
  const Pair y_log_x = two_product(y, log_x.hi);
  const Pair z = {y_log_x.hi, y_log_x.lo + product(y, log_x.lo)};
  if (!(z.hi >= lowest_z && z.hi <= highest_z)) return std::nullopt;
  return exponential_rounded(z);
}

}  // namespace numeric::power
