// The check of the program's power against MPFR's correctly rounded mpfr_pow,
// made to round as binary64 does (53 bits, to nearest, the exponent range of
// binary64 with its subnormals rounded once), on many more pairs than the
// unit tests can afford, in four draws:
//   realistic  the intensity's powers, T^m with T 2-100 and m 0.1-0.3, and
//              (t + b)^n with t + b 5-1470 and n 0.6-1.0: half as short typed
//              decimals read to the nearest binary64, half as binary32
//              constants widened;
//   uniform    x in [1, 2000], y in [0, 1];
//   binades    x any positive finite binary64 (random bits), y in [-1100, 1100];
//   edges      Annex F's special values, integer y, x a power of two or a
//              perfect power, negative x with integer y, results about the
//              overflow and underflow thresholds.
// For comparison the same pairs through the platform's std::pow, and its
// largest error in ulps of the correctly rounded result.
// Usage: pluvo_verify_pow [PAIRS [THREADS]] (default 10^9 pairs, a quarter a
// draw; threads: the hardware's). Each thread draws its share from a seed of
// its own, so the pairs are those of PAIRS and THREADS. Prints the counts and
// the first mismatches (at most 20); exits 1 if our power missed any. Linked
// with the power's build that fuses, on a processor without fused
// multiply-adds it checks nothing and says "skipped:" and why.
#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "numeric/correctly_rounded_pow.h"
#include "support/split_mix.h"

namespace {

using support::SplitMix;

double from_bits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::uint64_t bits_of(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The same result: the same bits, or both NaN (whose payload and sign the
// standard leaves open).
bool same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || bits_of(a) == bits_of(b);
}

// MPFR rounding as binary64: 53 bits, and the exponent range of binary64
// (MPFR's significands are in [1/2, 1), so 2^-1074 is 0.5 * 2^-1073 and the
// largest finite value is below 2^1024), set in each thread, with the
// subnormal grid applied to the ternary value of the first rounding so that
// it is a single rounding.
class Binary64Oracle {
 public:
  Binary64Oracle() {
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_inits2(53, x_, y_, result_, nullptr);
    mpfr_inits2(160, wide_x_, wide_y_, wide_result_, nullptr);
  }
  ~Binary64Oracle() {
    mpfr_clears(x_, y_, result_, wide_x_, wide_y_, wide_result_, nullptr);
    mpfr_free_cache();
  }
  Binary64Oracle(const Binary64Oracle&) = delete;
  Binary64Oracle& operator=(const Binary64Oracle&) = delete;

  double pow(double x, double y) {
    mpfr_set_d(x_, x, MPFR_RNDN);
    mpfr_set_d(y_, y, MPFR_RNDN);
    int ternary = mpfr_pow(result_, x_, y_, MPFR_RNDN);
    ternary = mpfr_subnormalize(result_, ternary, MPFR_RNDN);
    return mpfr_get_d(result_, MPFR_RNDN);
  }

  // |got - x^y| in ulps of the correctly rounded `rounded` (the subnormal
  // grid's ulp below the normal range), from x^y to 160 bits.
  double error_in_ulps(double x, double y, double got, double rounded) {
    if (!std::isfinite(got) || !std::isfinite(rounded)) return INFINITY;
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    mpfr_set_d(wide_x_, x, MPFR_RNDN);
    mpfr_set_d(wide_y_, y, MPFR_RNDN);
    mpfr_pow(wide_result_, wide_x_, wide_y_, MPFR_RNDN);
    mpfr_sub_d(wide_result_, wide_result_, got, MPFR_RNDN);
    int exponent = 0;
    std::frexp(rounded, &exponent);
    const double ulp = rounded == 0 ? 0x1p-1074 : std::ldexp(1.0, std::max(exponent - 53, -1074));
    mpfr_div_d(wide_result_, wide_result_, ulp, MPFR_RNDN);
    const double ulps = std::fabs(mpfr_get_d(wide_result_, MPFR_RNDN));
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    return ulps;
  }

 private:
  mpfr_t x_, y_, result_;
  mpfr_t wide_x_, wide_y_, wide_result_;
};

// Results worked out by hand, so that a wrong set-up of the oracle (the
// exponent range, the single rounding onto the subnormal grid) shows before
// any count: 2^-1075 is the midpoint between 0 and 2^-1074 (even: 0);
// 2^-1074.5 is 0.707 of 2^-1074 and 2^-1075.5 0.354; 2^-1022.5 on the
// subnormal grid is 2^51.5 = 3184525836262886.28 units of 2^-1074;
// 2^1024 and (-2)^1025 overflow; 2^1023.5 is 2^1023 * 1.41421356237309505.
bool oracle_agrees_with_hand_results(Binary64Oracle& oracle) {
  struct Case {
    double x, y, expected;
  };
  const Case cases[] = {
      {2, -1074, 0x1p-1074}, {2, -1075, 0},          {2, -1074.5, 0x1p-1074},
      {2, -1075.5, 0},       {0.5, 1074, 0x1p-1074}, {2, -1022.5, 3184525836262886 * 0x1p-1074},
      {2, -1022, 0x1p-1022}, {2, 1023, 0x1p1023},    {2, 1024, INFINITY},
      {-2, 1025, -INFINITY}, {-2, 1024, INFINITY},   {2, 1023.5, 0x1.6a09e667f3bcdp1023},
      {10, -2, 0.01},        {-0.0, 0.5, 0},         {1, NAN, 1},
      {NAN, 0, 1},           {-8, 1.0 / 3, NAN},
  };
  bool agrees = true;
  for (const Case& c : cases) {
    const double got = oracle.pow(c.x, c.y);
    if (!same(got, c.expected)) {
      std::printf("oracle: pow(%a, %a) gave %a, by hand %a\n", c.x, c.y, got, c.expected);
      agrees = false;
    }
  }
  return agrees;
}

struct Pair {
  double x, y;
};

// units / 10^places, rounded once to binary64 (both exact, one division).
double typed_decimal(SplitMix& random, double low, double high, int places) {
  const double scale =
      std::array{1.0, 10.0, 100.0, 1000.0, 10000.0}[static_cast<std::size_t>(places)];
  const double units = std::round(random.between(low * scale, high * scale));
  return units / scale;
}

// The same as a binary32 constant, widened: both exact in binary32 (fewer
// than 2^24 units), one division rounded to binary32.
double widened_binary32(SplitMix& random, double low, double high, int places) {
  const float scale =
      std::array{1.0f, 10.0f, 100.0f, 1000.0f, 10000.0f}[static_cast<std::size_t>(places)];
  const float units = static_cast<float>(std::round(random.between(low * scale, high * scale)));
  return static_cast<double>(units / scale);
}

Pair realistic(SplitMix& random) {
  const std::uint64_t r = random();
  const auto value = (r & 1) != 0 ? widened_binary32 : typed_decimal;
  const int places = static_cast<int>(r >> 2 & 3);
  if ((r & 2) != 0) {
    const double t = value(random, 2, 100, places < 2 ? places : 1);
    return {t, value(random, 0.1, 0.3, 2 + places % 3)};
  }
  const double s = value(random, 5, 1470, places);
  return {s, value(random, 0.6, 1.0, 2 + places % 3)};
}

Pair uniform(SplitMix& random) { return {random.between(1, 2000), random.unit()}; }

Pair binades(SplitMix& random) {
  double x = 0;
  do {
    x = from_bits(random() & 0x7FFFFFFFFFFFFFFF);
  } while (!std::isfinite(x) || x == 0);
  return {x, random.between(-1100, 1100)};
}

constexpr double special_values[] = {0.0,
                                     -0.0,
                                     INFINITY,
                                     -INFINITY,
                                     NAN,
                                     1.0,
                                     -1.0,
                                     2.0,
                                     -2.0,
                                     0.5,
                                     -0.5,
                                     1.5,
                                     -1.5,
                                     3.0,
                                     -3.0,
                                     0x1p53,
                                     -0x1p53,
                                     0x1p53 + 2,
                                     0x1p53 - 1,
                                     -(0x1p53 - 1),
                                     0x1p63,
                                     1e300,
                                     -1e300,
                                     1023.5,
                                     -1074,
                                     1075,
                                     -1075,
                                     0x1p-1022,
                                     0x1p-1074,
                                     0x1.fffffffffffffp1023,
                                     0x1.fffffffffffffp-1,
                                     0x1.0000000000001p0,
                                     -0x1.0000000000001p0,
                                     0.1,
                                     10.0};

Pair edges(SplitMix& random) {
  constexpr std::size_t specials = std::size(special_values);
  switch (random() % 7) {
    case 0:  // Annex F's rows: special values in either place
      return {special_values[random() % specials], special_values[random() % specials]};
    case 1:  // integer powers, overflow and underflow among them
      return {random.between(0, 4) * (random() % 2 != 0 ? -1 : 1),
              static_cast<double>(random.whole(-1100, 1100))};
    case 2: {  // powers of two to powers n / 2^k: exact, midpoints, neither
      const double x = std::ldexp(1.0, static_cast<int>(random.whole(-1074, 1023)));
      return {x, std::ldexp(static_cast<double>(random.whole(-4000, 4000)),
                            -static_cast<int>(random.whole(0, 12)))};
    }
    case 3: {  // perfect powers m^k to powers j / k
      const long long m = random.whole(2, 1000);
      const int k = static_cast<int>(random.whole(2, 6));
      const double x = std::pow(static_cast<double>(m), k);  // exact or near: both fine
      return {x, static_cast<double>(random.whole(-40, 40)) / k};
    }
    case 4: {  // negative x, integer y, odd and even
      const double x = -from_bits((random() & 0x000FFFFFFFFFFFFF) | 0x3FF0000000000000) *
                       std::ldexp(1.0, static_cast<int>(random.whole(-20, 20)));
      return {x, static_cast<double>(random.whole(-200, 200))};
    }
    default: {  // about the overflow and underflow thresholds
      static constexpr double thresholds[] = {1024, -1022, -1074, -1075};
      const double target = thresholds[random() % 4] + random.between(-2, 2);
      const double x = random.between(1.0000001, 20);
      const double y = target / std::log2(x);
      const double nudged = from_bits(bits_of(y) + random() % 65 - 32);
      return {random() % 2 != 0 ? x : 1 / x, random() % 2 != 0 ? nudged : -nudged};
    }
  }
}

struct Draw {
  const char* name;
  Pair (*pair)(SplitMix&);
};

constexpr Draw draws[] = {
    {"realistic", realistic},
    {"uniform", uniform},
    {"binades", binades},
    {"edges", edges},
};

struct Counts {
  std::atomic<std::uint64_t> pairs{0};
  std::atomic<std::uint64_t> ours_wrong{0};
  std::atomic<std::uint64_t> library_wrong{0};
  std::atomic<std::uint64_t> largest_library_error_bits{0};  // a double's bits, >= 0
};

std::array<Counts, std::size(draws)> counts;
std::mutex report_lock;
std::atomic<int> reported{0};

void note_largest(std::atomic<std::uint64_t>& largest, double ulps) {
  std::uint64_t bits = bits_of(ulps);
  std::uint64_t seen = largest.load();
  while (bits > seen && !largest.compare_exchange_weak(seen, bits)) {
  }
}

void check(std::size_t draw, std::uint64_t total, std::uint64_t seed) {
  Binary64Oracle oracle;
  SplitMix random{seed};
  std::uint64_t ours_wrong = 0;
  std::uint64_t library_wrong = 0;
  for (std::uint64_t i = 0; i < total; ++i) {
    const Pair p = draws[draw].pair(random);
    const double wanted = oracle.pow(p.x, p.y);
    const double ours = numeric::correctly_rounded_pow(p.x, p.y);
    if (!same(ours, wanted)) {
      if (reported++ < 20) {
        std::lock_guard lock(report_lock);
        std::printf("%s: pow(%a, %a) gave %a, MPFR %a\n", draws[draw].name, p.x, p.y, ours, wanted);
      }
      ++ours_wrong;
    }
    const double library = std::pow(p.x, p.y);
    if (!same(library, wanted)) {
      ++library_wrong;
      note_largest(counts[draw].largest_library_error_bits,
                   oracle.error_in_ulps(p.x, p.y, library, wanted));
    }
  }
  counts[draw].pairs += total;
  counts[draw].ours_wrong += ours_wrong;
  counts[draw].library_wrong += library_wrong;
}

double run(std::uint64_t total, unsigned threads) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (std::size_t draw = 0; draw < std::size(draws); ++draw) {
    const std::uint64_t per_draw = total / std::size(draws);
    for (unsigned t = 0; t < threads; ++t) {
      const std::uint64_t share = per_draw / threads + (t < per_draw % threads ? 1 : 0);
      workers.emplace_back(check, draw, share, 20261226 + draw * 0x1000 + t * 0x1234567890ABCDEF);
      if (workers.size() == threads) {
        for (std::thread& worker : workers) worker.join();
        workers.clear();
      }
    }
  }
  for (std::thread& worker : workers) worker.join();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// The build of the power that fuses runs fused multiply-adds: on a processor
// without them it would stop at an illegal instruction, which says nothing
// of the power.
bool processor_runs_this_power() {
#if defined(PLUVO_VERIFY_FUSING_POWER) && (defined(__x86_64__) || defined(__i386__))
  return __builtin_cpu_supports("fma");
#else
  return true;
#endif
}

int main(int argc, char** argv) {
  if (!processor_runs_this_power()) {
    std::printf(
        "skipped: this processor has no fused multiply-add, which this build of the "
        "power runs\n");
    return 0;
  }
  const std::uint64_t total = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000000ull;
  const unsigned hardware = std::thread::hardware_concurrency();
  const unsigned threads = argc > 2       ? static_cast<unsigned>(std::atoi(argv[2]))
                           : hardware > 0 ? hardware
                                          : 1;
  if (total == 0 || threads == 0) {
    std::fprintf(stderr, "usage: pluvo_verify_pow [PAIRS [THREADS]]\n");
    return 2;
  }
  if (!mpfr_buildopt_tls_p() && threads > 1) {
    std::fprintf(stderr, "this MPFR keeps its exponent range for all threads: run one thread\n");
    return 2;
  }
  {
    Binary64Oracle oracle;
    if (!oracle_agrees_with_hand_results(oracle)) return 1;
  }
  const double seconds = run(total, threads);
  std::uint64_t pairs = 0;
  std::uint64_t ours_wrong = 0;
  for (std::size_t draw = 0; draw < std::size(draws); ++draw) {
    const Counts& c = counts[draw];
    std::printf(
        "%-9s %llu pairs: %llu mismatches; std::pow %llu not correctly rounded, largest error "
        "%.4f ulp\n",
        draws[draw].name, static_cast<unsigned long long>(c.pairs.load()),
        static_cast<unsigned long long>(c.ours_wrong.load()),
        static_cast<unsigned long long>(c.library_wrong.load()),
        from_bits(c.largest_library_error_bits.load()));
    pairs += c.pairs;
    ours_wrong += c.ours_wrong;
  }
  std::printf("%llu pairs, %llu mismatches, %.1f s on %u threads (%.3g pairs/s)\n",
              static_cast<unsigned long long>(pairs), static_cast<unsigned long long>(ours_wrong),
              seconds, threads, static_cast<double>(pairs) / seconds);
  return ours_wrong == 0 ? 0 : 1;
}
