// The exactness check of the two conversions against the standard library,
// on many more values than the unit tests can afford:
//   1. decimal_digits on random 64-bit patterns (the finite nonzero ones,
//      sign dropped) against std::to_chars to 17 significant digits;
//   2. parse_decimal on random decimal texts of 1 to 19 digits, with or
//      without a point, a random sign and a random exponent, against
//      std::from_chars (whose out-of-range results are an infinity when the
//      leading digit's exponent is not negative and a zero otherwise);
//   3. the eight-digit words of the digit writer (both routes where SSE2 is
//      there), for every value below 10^8, against snprintf.
// Usage: pluvo_verify_conversions [DIGIT_VALUES [PARSE_TEXTS [THREADS]]]
//   (defaults 10^10, 10^9, 8). Prints the counts and every mismatch (at most
//   20 of each kind); exits 1 if there was any.
#include <atomic>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/library_digits.h"
#include "textio/decimal_digits.h"
#include "textio/decimal_parse.h"

namespace {

struct SplitMix {
  std::uint64_t state;
  std::uint64_t operator()() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  }
};

std::mutex report_lock;
std::atomic<std::uint64_t> digit_mismatches{0};
std::atomic<std::uint64_t> parse_mismatches{0};
std::atomic<std::uint64_t> digit_checked{0};
std::atomic<std::uint64_t> parse_checked{0};
std::atomic<std::uint64_t> parse_undecided{0};

using support::library_digits;

void check_digits(std::uint64_t count, std::uint64_t seed) {
  SplitMix random{seed};
  std::uint64_t checked = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    const double value = std::bit_cast<double>(random() & 0x7FFFFFFFFFFFFFFF);
    if (!std::isfinite(value) || value == 0) continue;
    ++checked;
    const textio::DecimalDigits got = textio::decimal_digits(value);
    const textio::DecimalDigits wanted = library_digits(value);
    if (got.significand != wanted.significand || got.exponent != wanted.exponent) {
      if (digit_mismatches++ < 20) {
        std::lock_guard lock(report_lock);
        std::printf("digits mismatch: %a got %llue%d wanted %llue%d\n", value,
                    static_cast<unsigned long long>(got.significand), got.exponent,
                    static_cast<unsigned long long>(wanted.significand), wanted.exponent);
      }
    }
  }
  digit_checked += checked;
}

void check_parse(std::uint64_t count, std::uint64_t seed) {
  SplitMix random{seed};
  std::uint64_t undecided = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    char text[48];
    int length = 0;
    std::uint64_t r = random();
    if (r & 1) text[length++] = '-';
    const int digits = 1 + static_cast<int>((r >> 1) % 19);
    // The point, if any, before digit number `point` (digits means at the end).
    const int point = (r >> 8 & 3) == 0 ? -1 : static_cast<int>((r >> 10) % static_cast<std::uint64_t>(digits + 1));
    std::uint64_t digit_bits = random();
    int leading = -1;  // index of the first nonzero digit
    for (int d = 0; d < digits; ++d) {
      if (d == point) text[length++] = '.';
      if (d % 16 == 0 && d > 0) digit_bits = random();
      // Mostly uniform digits, sometimes runs of nines and zeros, near halves.
      int digit = static_cast<int>(digit_bits % 10);
      digit_bits /= 10;
      if ((r >> 20 & 7) == 0) digit = d == digits - 1 ? digit : ((r >> 23 & 1) ? 9 : 0);
      if (leading < 0 && digit != 0) leading = d;
      text[length++] = static_cast<char>('0' + digit);
    }
    if (point == digits) text[length++] = '.';
    const int exponent = static_cast<int>((r >> 32) % 700) - 360;
    const bool has_exponent = (r >> 30 & 3) != 0;
    if (has_exponent) length += std::snprintf(text + length, 16, "e%+d", exponent);
    const char* first = text;
    const char* const last = text + length;

    double wanted = 0;
    auto result = std::from_chars(first, last, wanted);
    if (result.ec == std::errc::result_out_of_range) {
      const int integer_digits = point < 0 ? digits : point;
      const int lead_exponent = (has_exponent ? exponent : 0) + integer_digits - 1 - leading;
      wanted = lead_exponent >= 0 ? INFINITY : 0.0;
      if (*first == '-') wanted = -wanted;
    } else if (result.ec != std::errc() || result.ptr != last) {
      std::lock_guard lock(report_lock);
      std::printf("from_chars refused %.*s\n", length, text);
      continue;
    }
    double got = 0;
    if (!textio::parse_decimal(first, last, got)) {
      ++undecided;
      continue;
    }
    if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(wanted)) {
      if (parse_mismatches++ < 20) {
        std::lock_guard lock(report_lock);
        std::printf("parse mismatch: %.*s got %a wanted %a\n", length, text, got, wanted);
      }
    }
  }
  parse_checked += count;
  parse_undecided += undecided;
}

std::uint64_t eight_digit_mismatches() {
  std::uint64_t mismatches = 0;
  for (std::uint32_t value = 0; value < 100000000; ++value) {
    char wanted[9];
    std::snprintf(wanted, sizeof wanted, "%08u", static_cast<unsigned>(value));
    const std::uint64_t word = textio::digits_detail::portable::eight_digits(value);
    if (std::memcmp(&word, wanted, 8) != 0 && mismatches++ < 20) std::printf("eight digits mismatch: %u\n", value);
#ifdef PLUVO_HAS_SSE2_DIGITS
    const std::uint64_t vector_word = textio::digits_detail::sse2::eight_digits(value);
    if (std::memcmp(&vector_word, wanted, 8) != 0 && mismatches++ < 20)
      std::printf("eight digits mismatch (SSE2): %u\n", value);
#endif
  }
  return mismatches;
}

template <typename Check>
double run(Check check, std::uint64_t total, unsigned threads, std::uint64_t seed_base) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    const std::uint64_t share = total / threads + (t < total % threads ? 1 : 0);
    workers.emplace_back(check, share, seed_base + t * 0x1234567890ABCDEF);
  }
  for (std::thread& worker : workers) worker.join();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t digit_values = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000000000ull;
  const std::uint64_t parse_texts = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1000000000ull;
  const unsigned threads = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 8u;

  const std::uint64_t eight_digit_errors = eight_digit_mismatches();
  std::printf("eight digits: 100000000 values, %llu mismatches\n", static_cast<unsigned long long>(eight_digit_errors));
  const double parse_seconds = run(check_parse, parse_texts, threads, 777);
  std::printf("parse: %llu texts, %llu decided by the fast path, %llu left to the library, %llu mismatches, %.0f s\n",
              static_cast<unsigned long long>(parse_checked.load()),
              static_cast<unsigned long long>(parse_checked.load() - parse_undecided.load()),
              static_cast<unsigned long long>(parse_undecided.load()),
              static_cast<unsigned long long>(parse_mismatches.load()), parse_seconds);
  std::fflush(stdout);
  const double digit_seconds = run(check_digits, digit_values, threads, 20261222);
  std::printf("digits: %llu bit patterns, %llu finite nonzero checked, %llu mismatches, %.0f s\n",
              static_cast<unsigned long long>(digit_values),
              static_cast<unsigned long long>(digit_checked.load()),
              static_cast<unsigned long long>(digit_mismatches.load()), digit_seconds);
  return digit_mismatches == 0 && parse_mismatches == 0 && eight_digit_errors == 0 ? 0 : 1;
}
