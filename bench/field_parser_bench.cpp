// pluvo-grafico's reading of a result-file field against a bare
// std::from_chars after the blanks, over the same fields in the same binary. The fields are those
// of a table's two columns as pluvo writes them: the times of a one-minute
// step and depths of every size a storm gives.
#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <string_view>
#include <vector>

#include "grafico/record_parser.h"
#include "textio/real_field.h"

namespace {

constexpr std::size_t fields = 4096;

std::vector<char> table_fields() {
  std::mt19937_64 random(20270105);
  std::uniform_real_distribution<double> depth(0.0, 30.0);
  std::vector<char> text(fields * textio::real_field_width);
  for (std::size_t i = 0; i < fields; ++i) {
    double value = i % 2 == 0 ? static_cast<double>(i / 2) + 1234 : depth(random) / 60;
    textio::write_real(value, text.data() + i * textio::real_field_width);
  }
  return text;
}

template <typename Read>
void read_all(benchmark::State& state, Read read) {
  std::vector<char> text = table_fields();
  for (auto _ : state) {
    double sum = 0;
    for (std::size_t i = 0; i < fields; ++i) {
      double value = 0;
      read(std::string_view(text.data() + i * textio::real_field_width, textio::real_field_width),
           value);
      sum += value;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(fields));
}

void ParseField(benchmark::State& state) {
  read_all(state, [](std::string_view field, double& value) {
    return grafico::parse_field(field, value);
  });
}

void FromChars(benchmark::State& state) {
  read_all(state, [](std::string_view field, double& value) {
    std::size_t first = field.find_first_not_of(' ');
    return std::from_chars(field.data() + first, field.data() + field.size(), value).ec ==
           std::errc();
  });
}

BENCHMARK(ParseField);
BENCHMARK(FromChars);

}  // namespace

BENCHMARK_MAIN();
