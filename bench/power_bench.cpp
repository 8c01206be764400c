// The correctly rounded power beside the standard library's std::pow on the
// same pairs, in the same binary:
//   - Realistic: the design intensity's two powers, T^m (T 2-100, m
//     0.1-0.3) and (t + b)^-n (t + b 5-1470, n 0.6-1.0), half of them
//     widened from binary32;
//   - Uniform: x in [1, 2000], y in [0, 1];
//   - FastPath: the fast path alone on the realistic pairs (what the
//     dispatch adds is the difference);
//   - ...Chained: each call waiting for the one before it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "numeric/correctly_rounded_pow.h"
#include "numeric/detail/pow_fast.h"

namespace {

constexpr std::size_t count = 4096;

struct Pair {
  double x;
  double y;
};

double uniform(std::mt19937_64& random, double low, double high) {
  return low + (high - low) * (static_cast<double>(random() >> 11) * 0x1p-53);
}

const std::vector<Pair>& pairs(int which) {
  static const std::vector<Pair> realistic = [] {
    std::mt19937_64 random(23);
    std::vector<Pair> v;
    for (std::size_t i = 0; i < count; ++i) {
      Pair p = i % 2 == 0 ? Pair{uniform(random, 2, 100), uniform(random, 0.1, 0.3)}
                          : Pair{uniform(random, 5, 1470), -uniform(random, 0.6, 1.0)};
      if (i % 4 >= 2) p = {static_cast<float>(p.x), static_cast<float>(p.y)};
      v.push_back(p);
    }
    return v;
  }();
  static const std::vector<Pair> uniform_pairs = [] {
    std::mt19937_64 random(29);
    std::vector<Pair> v;
    while (v.size() < count) v.push_back({uniform(random, 1, 2000), uniform(random, 0, 1)});
    return v;
  }();
  return which == 0 ? realistic : uniform_pairs;
}

// Every call behind the same barriers, whichever function it times: its
// arguments hidden from the compiler (no folding, no hoisting) and its result
// kept. Independent calls overlap in the processor; a chained call waits for
// the one before it (its x carries 0 times the last result), which is the
// latency a caller that needs the value at once sees.
template <double (*power)(double, double)>
void independent_calls(benchmark::State& state, const std::vector<Pair>& v) {
  for (auto _ : state) {
    for (const Pair& p : v) {
      double x = p.x;
      double y = p.y;
      benchmark::DoNotOptimize(x);
      benchmark::DoNotOptimize(y);
      benchmark::DoNotOptimize(power(x, y));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

template <double (*power)(double, double)>
void chained_calls(benchmark::State& state, const std::vector<Pair>& v) {
  double last = 0;
  for (auto _ : state) {
    for (const Pair& p : v) {
      double x = p.x + 0.0 * last;
      double y = p.y;
      benchmark::DoNotOptimize(x);
      benchmark::DoNotOptimize(y);
      last = power(x, y);
      benchmark::DoNotOptimize(last);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

double standard_pow(double x, double y) { return std::pow(x, y); }

// The fast path's value, or 0 where it declines (never on these pairs).
double fast_path(double x, double y) { return numeric::power::fast_power(x, y).value_or(0); }

void CorrectlyRoundedPow(benchmark::State& state) {
  independent_calls<numeric::correctly_rounded_pow>(state, pairs(static_cast<int>(state.range(0))));
}

void StdPow(benchmark::State& state) {
  independent_calls<standard_pow>(state, pairs(static_cast<int>(state.range(0))));
}

void FastPath(benchmark::State& state) { independent_calls<fast_path>(state, pairs(0)); }

void CorrectlyRoundedPowChained(benchmark::State& state) {
  chained_calls<numeric::correctly_rounded_pow>(state, pairs(static_cast<int>(state.range(0))));
}

void StdPowChained(benchmark::State& state) {
  chained_calls<standard_pow>(state, pairs(static_cast<int>(state.range(0))));
}

}  // namespace

BENCHMARK(CorrectlyRoundedPow)->ArgName("uniform")->Arg(0)->Arg(1);
BENCHMARK(StdPow)->ArgName("uniform")->Arg(0)->Arg(1);
BENCHMARK(FastPath);
BENCHMARK(CorrectlyRoundedPowChained)->ArgName("uniform")->Arg(0)->Arg(1);
BENCHMARK(StdPowChained)->ArgName("uniform")->Arg(0)->Arg(1);

BENCHMARK_MAIN();
