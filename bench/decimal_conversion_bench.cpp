// The two conversions on their own, each beside the standard library on the
// same inputs in the same binary:
//   - Digits against ToChars17: 17 significant digits of random finite
//     values of every magnitude (bits drawn at random);
//   - Parse against FromChars: decimal texts of 1 to 19 digits, with or
//     without a point and an exponent, and the dialogue's coefficients;
//   - Shortest against ToCharsShortest and Rounded/n against ToCharsRounded/n:
//     the digits pluvo-grafico writes, on the same random values.
#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "numeric/decimal_digits.h"
#include "numeric/decimal_parse.h"

namespace {

// Times double-to-decimal and decimal-to-double conversions, pairing a numeric:: routine with its
// std::to_chars or std::from_chars counterpart. The inputs come from two shared functions,
// random_values and texts, which build their lists once from fixed seeds or literals and then hand
// out references, so both sides of a pair walk identical data in identical order. Results go
// through DoNotOptimize, since otherwise the compiler could drop work whose result is unused. The
// Arg values at the end select the precision or the text list.
constexpr std::size_t count = 4096;

const std::vector<double>& random_values() {
  static const std::vector<double> values = [] {
    std::mt19937_64 random(17);
    std::vector<double> v;
    while (v.size() < count) {
      // Clearing the top bit drops the sign. Drawing bits rather than values makes every binary
      // exponent about equally likely, so tiny and huge numbers appear as often as ordinary ones.
      const double x = std::bit_cast<double>(random() & 0x7FFFFFFFFFFFFFFF);
      // An exponent field of all ones is an infinity or a NaN. These and zero are skipped and
      // drawn again, so the list still reaches exactly count values.
      if (std::isfinite(x) && x != 0) v.push_back(x);
    }
    return v;
  }();
  return values;
}

const std::vector<std::string>& texts(int which) {
  static const std::vector<std::string> random_texts = [] {
    std::mt19937_64 random(19);
    std::vector<std::string> v;
    while (v.size() < count) {
      const int digits = 1 + static_cast<int>(random() % 19);
      // The point goes before digit number `point`, and -1 matches no digit, so the text has none.
      // With 3 digits the range is 0 to 3: 0 gives ".123", 1 gives "1.23" and 3 gives "123.", the
      // last added after the loop.
      const int point =
          random() % 2 ? static_cast<int>(random() % static_cast<std::uint64_t>(digits + 1)) : -1;
      // The longest text is 19 digits, a point and "e-300", 25 characters, plus the terminator
      // snprintf writes.
      char text[48];
      int length = 0;
      for (int d = 0; d < digits; ++d) {
        if (d == point) text[length++] = '.';
        text[length++] = static_cast<char>('0' + random() % 10);
      }
      if (point == digits) text[length++] = '.';
      // Exponents run from -300 to 299. snprintf returns the length without its terminator, so
      // length stays the exact text size.
      if (random() % 2)
        length += std::snprintf(text + length, 16, "e%d", static_cast<int>(random() % 600) - 300);
      v.emplace_back(text, static_cast<std::size_t>(length));
    }
    return v;
  }();
  static const std::vector<std::string> coefficients = [] {
    std::vector<std::string> v;
    while (v.size() < count)
      for (const char* t : {"1123.22", "0.194", "14.685", "0.792", "10", "60"}) v.push_back(t);
    return v;
  }();
  // Both lists are built on the first call, whichever one is asked for.
  return which == 0 ? random_texts : coefficients;
}

void Digits(benchmark::State& state) {
  for (auto _ : state) {
    for (double v : random_values()) {
      numeric::DecimalDigits d = numeric::decimal_digits(v);
      char text[18];
      numeric::write_decimal_digits(d, 1, text);
      benchmark::DoNotOptimize(text);
      // Makes the compiler treat the characters as read, so the stores into text can't be removed.
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

void ToChars17(benchmark::State& state) {
  for (auto _ : state) {
    for (double v : random_values()) {
      char text[32];
      // Precision 16 counts the digits after the point; with the one before it that makes 17
      // significant digits.
      auto result = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, 16);
      benchmark::DoNotOptimize(result.ptr);
      benchmark::DoNotOptimize(text);
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

void Shortest(benchmark::State& state) {
  for (auto _ : state) {
    // Only the returned digits are kept here; no text is written, while ToCharsShortest also lays
    // out characters.
    for (double v : random_values()) benchmark::DoNotOptimize(numeric::shortest_decimal_digits(v));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

void ToCharsShortest(benchmark::State& state) {
  for (auto _ : state) {
    for (double v : random_values()) {
      char text[32];
      // Without a precision, to_chars writes the fewest digits that read back as the same double.
      auto result = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific);
      benchmark::DoNotOptimize(result.ptr);
      benchmark::DoNotOptimize(text);
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

void Rounded(benchmark::State& state) {
  const auto precision = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (double v : random_values())
      benchmark::DoNotOptimize(numeric::rounded_decimal_digits(v, precision));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

void ToCharsRounded(benchmark::State& state) {
  const auto precision = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (double v : random_values()) {
      char text[32];
      // The argument counts significant digits but to_chars counts those after the point, hence
      // the minus one: 4 becomes 3, as in "1.234e+05".
      auto result =
          std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, precision - 1);
      benchmark::DoNotOptimize(result.ptr);
      benchmark::DoNotOptimize(text);
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

void Parse(benchmark::State& state) {
  // Fetched before the timed loop, so building the lists isn't measured.
  const std::vector<std::string>& all = texts(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const std::string& t : all) {
      double value;
      benchmark::DoNotOptimize(numeric::parse_decimal(t.data(), t.data() + t.size(), value));
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetLabel(state.range(0) == 0 ? "random texts" : "coefficients");
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

void FromChars(benchmark::State& state) {
  const std::vector<std::string>& all = texts(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const std::string& t : all) {
      double value;
      benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), value).ptr);
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetLabel(state.range(0) == 0 ? "random texts" : "coefficients");
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

}  // namespace

BENCHMARK(Digits);
BENCHMARK(ToChars17);
BENCHMARK(Shortest);
BENCHMARK(ToCharsShortest);
BENCHMARK(Rounded)->Arg(4)->Arg(17);
// Must take the same arguments as Rounded, or the /4 and /17 results have no partner to compare
// with.
BENCHMARK(ToCharsRounded)->Arg(4)->Arg(17);
BENCHMARK(Parse)->Arg(0)->Arg(1);
BENCHMARK(FromChars)->Arg(0)->Arg(1);

BENCHMARK_MAIN();
