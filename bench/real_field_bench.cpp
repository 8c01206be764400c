// Target 1: the real field against a bare std::to_chars of 17 significant
// digits, over the same values in the same binary. The ratio to quote is
// RealField/<mix> time over ToChars17/<mix> time from one run.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <vector>

#include "storm/huff_tables.h"
#include "textio/real_field.h"

namespace {

constexpr std::size_t mix_size = 4096;

// Both forms over many magnitudes, with zeros of both signs, NaN and the
// infinities among them (about one value in sixteen each kind of special).
std::vector<double> magnitude_mix() {
  std::mt19937_64 random(20240601);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::uniform_int_distribution<int> kind(0, 15);
  std::vector<double> values;
  values.reserve(mix_size);
  while (values.size() < mix_size) {
    switch (kind(random)) {
      case 0: values.push_back(values.size() % 2 ? -0.0 : 0.0); break;
      case 1: values.push_back(std::numeric_limits<double>::quiet_NaN()); break;
      case 2:
        values.push_back(values.size() % 2 ? -std::numeric_limits<double>::infinity()
                                           : std::numeric_limits<double>::infinity());
        break;
      default: {
        double v = mantissa(random) * std::pow(10.0, exponent(random));
        values.push_back(values.size() % 3 ? v : -v);
      }
    }
  }
  return values;
}

// What the result files hold: the columns of a storm of 1024 steps.
std::vector<double> table_mix() {
  storm::HuffTables tables = storm::build_tables(1024 * 10.0, 10.0, 120.0);
  std::vector<double> values;
  for (std::size_t i = 0; i < tables.rows && values.size() < mix_size; ++i) {
    values.push_back(tables.hufa[i].time);
    values.push_back(tables.hufa[i].depth);
    values.push_back(tables.iet[i].time);
    values.push_back(tables.iet[i].depth);
  }
  return values;
}

const std::vector<double>& mix(int which) {
  static const std::vector<double> magnitudes = magnitude_mix();
  static const std::vector<double> tables = table_mix();
  return which == 0 ? magnitudes : tables;
}

void label(benchmark::State& state) {
  state.SetLabel(state.range(0) == 0 ? "magnitudes" : "table rows");
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(mix(static_cast<int>(state.range(0))).size()));
}

void RealField(benchmark::State& state) {
  const std::vector<double>& values = mix(static_cast<int>(state.range(0)));
  char field[textio::real_field_width];
  for (auto _ : state) {
    for (double v : values) {
      textio::write_real(v, field);
      benchmark::DoNotOptimize(field);
      benchmark::ClobberMemory();
    }
  }
  label(state);
}

// The bare conversion: 17 significant digits, nothing laid out.
void ToChars17(benchmark::State& state) {
  const std::vector<double>& values = mix(static_cast<int>(state.range(0)));
  char text[32];
  for (auto _ : state) {
    for (double v : values) {
      auto result = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, 16);
      benchmark::DoNotOptimize(result.ptr);
      benchmark::DoNotOptimize(text);
      benchmark::ClobberMemory();
    }
  }
  label(state);
}

}  // namespace

BENCHMARK(RealField)->Arg(0)->Arg(1);
BENCHMARK(ToChars17)->Arg(0)->Arg(1);

BENCHMARK_MAIN();
