// The correctly rounded power beside the standard library's std::pow on the
// same pairs, in the same binary:
//   - Realistic: the design intensity's two powers, T^m (T 2-100, m
//     0.1-0.3) and (t + b)^-n (t + b 5-1470, n 0.6-1.0), half of them
//     widened from binary32;
//   - Uniform: x in [1, 2000], y in [0, 1];
//   - FastPath: the fast path alone on the realistic pairs (what the
//     dispatch adds is the difference).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "textio/correctly_rounded_pow.h"
#include "textio/detail/pow_fast.h"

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

void CorrectlyRoundedPow(benchmark::State& state) {
  const std::vector<Pair>& v = pairs(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const Pair& p : v) benchmark::DoNotOptimize(textio::correctly_rounded_pow(p.x, p.y));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

void StdPow(benchmark::State& state) {
  const std::vector<Pair>& v = pairs(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const Pair& p : v) {
      double x = p.x;
      double y = p.y;
      benchmark::DoNotOptimize(x);  // no folding, no hoisting
      benchmark::DoNotOptimize(y);
      benchmark::DoNotOptimize(std::pow(x, y));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

void FastPath(benchmark::State& state) {
  const std::vector<Pair>& v = pairs(0);
  for (auto _ : state) {
    for (const Pair& p : v) benchmark::DoNotOptimize(textio::power::fast_power(p.x, p.y));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

}  // namespace

BENCHMARK(CorrectlyRoundedPow)->ArgName("uniform")->Arg(0)->Arg(1);
BENCHMARK(StdPow)->ArgName("uniform")->Arg(0)->Arg(1);
BENCHMARK(FastPath);

BENCHMARK_MAIN();
