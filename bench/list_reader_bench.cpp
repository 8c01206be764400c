// Target 4: the list reader over bytes already in memory.
//   - LongValue/N: one real value of N digits; the time for 10^7 digits over
//     the time for 10^6 shows whether the scan and conversion are linear.
//   - FourReals against FromChars4: the four-real statement of the dialogue
//     (k, m, b, n) against four bare std::from_chars on the same texts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "textio/input_source.h"
#include "textio/list_reader.h"

namespace {

// Hands out `text` over and over, as many bytes as each request asks for.
class MemorySource final : public textio::InputSource {
 public:
  explicit MemorySource(std::string text) : text_(std::move(text)) {}
  std::size_t request(unsigned char* buffer, std::size_t capacity) override {
    if (offset_ == text_.size()) offset_ = 0;
    const std::size_t count = std::min(capacity, text_.size() - offset_);
    std::memcpy(buffer, text_.data() + offset_, count);
    offset_ += count;
    return count;
  }

 private:
  std::string text_;
  std::size_t offset_ = 0;
};

void LongValue(benchmark::State& state) {
  const auto digits = static_cast<std::size_t>(state.range(0));
  std::string text;
  text.reserve(digits + 1);
  for (std::size_t i = 0; i < digits; ++i) text.push_back(static_cast<char>('1' + i % 9));
  text.push_back('\n');
  MemorySource source(text);
  textio::ListReader reader(source, 5, "stdin");
  double value = 0;
  for (auto _ : state) {
    reader.begin_read(42);
    reader.read_real(value);
    reader.end_read();
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// Typical coefficients as a user types them: k, m, b, n.
constexpr std::string_view coefficients[] = {"1123.22", "0.194", "14.685", "0.792"};

std::string coefficient_line() {
  std::string line;
  for (std::string_view text : coefficients) {
    if (!line.empty()) line += ' ';
    line += text;
  }
  return line + '\n';
}

void FourReals(benchmark::State& state) {
  std::string many;
  for (int i = 0; i < 64; ++i) many += coefficient_line();
  MemorySource source(many);
  textio::ListReader reader(source, 5, "stdin");
  double k = 0, m = 0, b = 0, n = 0;
  for (auto _ : state) {
    reader.begin_read(37);
    reader.read_real(k);
    reader.read_real(m);
    reader.read_real(b);
    reader.read_real(n);
    reader.end_read();
    benchmark::DoNotOptimize(k);
    benchmark::DoNotOptimize(m);
    benchmark::DoNotOptimize(b);
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations());
}

void FromChars4(benchmark::State& state) {
  double values[4];
  for (auto _ : state) {
    for (int i = 0; i < 4; ++i) {
      std::string_view text = coefficients[i];
      std::from_chars(text.data(), text.data() + text.size(), values[i]);
    }
    benchmark::DoNotOptimize(values);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(LongValue)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(FourReals);
BENCHMARK(FromChars4);

BENCHMARK_MAIN();
