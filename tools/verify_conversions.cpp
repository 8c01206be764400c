// The exactness check of the number converter against the standard library,
// on many more values than the unit tests can afford:
//   1. the 17 digits of random 64-bit patterns (the finite nonzero ones, sign
//      dropped), written by each digit route with the point after the first,
//      against std::to_chars(scientific, 16); and for each the digits at a
//      random precision of 1 to 17 and the shortest digits, against to_chars
//      with that precision and without one;
//   2. parse_decimal on random decimal texts, against std::from_chars (whose
//      out-of-range results are an infinity when the leading digit's exponent
//      is not negative, and a zero otherwise): 1 to 19 digits with or without
//      a point, a sign and an exponent; one text in eight of 20 to 60 digits,
//      half of those the midpoint between two neighbouring binary64 values
//      rounded to that many digits (where long double is x87's);
//   3. the eight-digit words of both digit routes against snprintf, every
//      value below 10^8 for a full run, every 997th for a short one.
// Usage: pluvo_verify_conversions [SIZE [THREADS]]: SIZE bit patterns (default
// 10^10) and SIZE / 10 texts, over THREADS threads (default: the hardware's).
// Prints the counts and every mismatch (at most 20 of each kind); exits 1 if
// there was any.
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "numeric/binary64_bits.h"
#include "numeric/decimal_digits.h"
#include "numeric/decimal_parse.h"
#include "support/library_digits.h"
#include "support/split_mix.h"

namespace {

namespace route = numeric::digits_detail;

using support::SplitMix;

std::mutex report_lock;
std::atomic<std::uint64_t> digit_mismatches{0};
std::atomic<std::uint64_t> parse_mismatches{0};
std::atomic<std::uint64_t> digit_checked{0};
std::atomic<std::uint64_t> parse_checked{0};
std::atomic<std::uint64_t> long_texts{0};

template <typename... Arguments>
void report(std::atomic<std::uint64_t>& mismatches, const char* format, Arguments... arguments) {
  if (mismatches++ < 20) {
    std::lock_guard lock(report_lock);
    std::printf(format, arguments...);
  }
}

using support::from_scientific;

bool same(numeric::RoundedDigits a, numeric::RoundedDigits b) {
  return a.significand == b.significand && a.exponent == b.exponent && a.count == b.count;
}

void check_digits(std::uint64_t count, std::uint64_t seed) {
  SplitMix random{seed};
  std::uint64_t checked = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t r = random();
    const double value = numeric::double_from_bits(r & 0x7FFFFFFFFFFFFFFF);
    if (!std::isfinite(value) || value == 0) continue;
    ++checked;
    char wanted[32];
    const char* end =
        std::to_chars(wanted, wanted + sizeof wanted, value, std::chars_format::scientific, 16).ptr;
    const numeric::DecimalDigits digits = numeric::decimal_digits(value);
    char portable[18];
    route::portable::write_decimal_digits(digits, 1, portable);
    if (std::memcmp(portable, wanted, 18) != 0 ||
        from_scientific(wanted, end).exponent != digits.exponent)
      report(digit_mismatches, "17 digits (portable route): %a gave %.18s e%d, wanted %.*s\n",
             value, portable, digits.exponent, static_cast<int>(end - wanted), wanted);
#ifdef PLUVO_HAS_SSE2_DIGITS
    char vector[18];
    route::sse2::write_decimal_digits(digits, 1, vector);
    if (std::memcmp(vector, wanted, 18) != 0)
      report(digit_mismatches, "17 digits (SSE2 route): %a gave %.18s, wanted %.18s\n", value,
             vector, wanted);
#endif
    // One other precision, from the bits already drawn, and the shortest.
    const int precision = 1 + static_cast<int>((r >> 63 | (r & 0xF) << 1) % 17);
    end = std::to_chars(wanted, wanted + sizeof wanted, value, std::chars_format::scientific,
                        precision - 1)
              .ptr;
    const numeric::RoundedDigits rounded = numeric::rounded_decimal_digits(value, precision);
    if (!same(rounded, from_scientific(wanted, end)))
      report(digit_mismatches, "%d digits: %a gave %llue%d, wanted %.*s\n", precision, value,
             static_cast<unsigned long long>(rounded.significand), rounded.exponent,
             static_cast<int>(end - wanted), wanted);
    end = std::to_chars(wanted, wanted + sizeof wanted, value, std::chars_format::scientific).ptr;
    const numeric::RoundedDigits shortest = numeric::shortest_decimal_digits(value);
    if (!same(shortest, from_scientific(wanted, end)))
      report(digit_mismatches, "shortest: %a gave %llue%d, wanted %.*s\n", value,
             static_cast<unsigned long long>(shortest.significand), shortest.exponent,
             static_cast<int>(end - wanted), wanted);
  }
  digit_checked += checked;
}

// The midpoint between a random binary64 value and the next, to `digits`
// significant digits, rounded (so just above or just below it, or the
// midpoint itself when it has no more digits): the texts whose first 19
// digits round apart from the next 19-digit number. The midpoint is exact
// in an x87 long double (64 significand bits), which to_chars writes exactly.
int midpoint_text(SplitMix& random, char* text, int digits, int& lead_exponent) {
  const double x = numeric::double_from_bits(random() % 0x7FEFFFFFFFFFFFFF);
  const long double midpoint = (static_cast<long double>(x) + std::nextafter(x, INFINITY)) / 2;
  const char* end =
      std::to_chars(text, text + 90, midpoint, std::chars_format::scientific, digits - 1).ptr;
  lead_exponent = from_scientific(text, end).exponent;
  return static_cast<int>(end - text);
}

// Writes a random decimal text at `text`; returns its length and sets
// `lead_exponent` to the decimal exponent of its leading nonzero digit (any
// value when all digits are zero).
int random_text(SplitMix& random, char* text, int& lead_exponent, bool& is_long) {
  int length = 0;
  const std::uint64_t r = random();
  if (r & 1) text[length++] = '-';
  is_long = (r >> 40 & 7) == 0;
  const int digits =
      is_long ? 20 + static_cast<int>((r >> 1) % 41) : 1 + static_cast<int>((r >> 1) % 19);
  if constexpr (std::numeric_limits<long double>::digits >= 64) {
    if (is_long && (r >> 43 & 1) != 0)
      return length + midpoint_text(random, text + length, digits, lead_exponent);
  }
  // The point, if any, before digit number `point` (digits means at the end).
  const int point =
      (r >> 8 & 3) == 0 ? -1 : static_cast<int>((r >> 10) % static_cast<std::uint64_t>(digits + 1));
  std::uint64_t digit_bits = random();
  int leading = -1;  // index of the first nonzero digit
  for (int d = 0; d < digits; ++d) {
    if (d == point) text[length++] = '.';
    if (d % 16 == 0 && d > 0) digit_bits = random();
    int digit = static_cast<int>(digit_bits % 10);
    digit_bits /= 10;
    // Runs of nines and zeros, near halves.
    if ((r >> 20 & 7) == 0) digit = d == digits - 1 ? digit : ((r >> 23 & 1) ? 9 : 0);
    if (leading < 0 && digit != 0) leading = d;
    text[length++] = static_cast<char>('0' + digit);
  }
  if (point == digits) text[length++] = '.';
  const int exponent = static_cast<int>((r >> 32) % 700) - 360;
  const bool has_exponent = (r >> 30 & 3) != 0;
  if (has_exponent) length += std::snprintf(text + length, 16, "e%+d", exponent);
  const int integer_digits = point < 0 ? digits : point;
  lead_exponent = (has_exponent ? exponent : 0) + integer_digits - 1 - leading;
  return length;
}

void check_parse(std::uint64_t count, std::uint64_t seed) {
  SplitMix random{seed};
  std::uint64_t longs = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    char text[96];
    int lead_exponent = 0;
    bool is_long = false;
    const int length = random_text(random, text, lead_exponent, is_long);
    longs += is_long ? 1 : 0;
    const char* first = text;
    const char* const last = text + length;

    double wanted = 0;
    auto result = std::from_chars(first, last, wanted);
    if (result.ec == std::errc::result_out_of_range) {
      wanted = lead_exponent >= 0 ? INFINITY : 0.0;
      if (*first == '-') wanted = -wanted;
    } else if (result.ec != std::errc() || result.ptr != last) {
      report(parse_mismatches, "from_chars refused %.*s\n", length, text);
      continue;
    }
    double got = 0;
    if (!numeric::parse_decimal(first, last, got)) {
      report(parse_mismatches, "parse refused %.*s\n", length, text);
    } else if (numeric::bits_of(got) != numeric::bits_of(wanted)) {
      report(parse_mismatches, "parse mismatch: %.*s got %a wanted %a\n", length, text, got,
             wanted);
    }
  }
  parse_checked += count;
  long_texts += longs;
}

std::uint64_t eight_digit_mismatches(std::uint32_t step) {
  std::uint64_t mismatches = 0;
  for (std::uint32_t value = 0; value < 100000000; value += step) {
    char wanted[9];
    std::snprintf(wanted, sizeof wanted, "%08u", static_cast<unsigned>(value));
    const std::uint64_t word = route::portable::eight_digits(value);
    if (std::memcmp(&word, wanted, 8) != 0 && mismatches++ < 20)
      std::printf("eight digits mismatch: %u\n", value);
#ifdef PLUVO_HAS_SSE2_DIGITS
    const std::uint64_t vector_word = route::sse2::eight_digits(value);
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
  const std::uint64_t size = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000000000ull;
  const unsigned hardware = std::thread::hardware_concurrency();
  const unsigned threads = argc > 2       ? static_cast<unsigned>(std::atoi(argv[2]))
                           : hardware > 0 ? hardware
                                          : 1;
  if (size == 0 || threads == 0) {
    std::fprintf(stderr, "usage: pluvo_verify_conversions [SIZE [THREADS]]\n");
    return 2;
  }
  const std::uint32_t step = size >= 100000000 ? 1 : 997;
  const std::uint64_t eight_digit_errors = eight_digit_mismatches(step);
  std::printf("eight digits: %u values, both routes, %llu mismatches\n", (99999999 / step) + 1,
              static_cast<unsigned long long>(eight_digit_errors));
  const double parse_seconds = run(check_parse, size / 10, threads, 777);
  std::printf("parse: %llu texts (%llu of 20 to 60 digits), %llu mismatches, %.0f s\n",
              static_cast<unsigned long long>(parse_checked.load()),
              static_cast<unsigned long long>(long_texts.load()),
              static_cast<unsigned long long>(parse_mismatches.load()), parse_seconds);
  std::fflush(stdout);
  const double digit_seconds = run(check_digits, size, threads, 20261222);
  std::printf(
      "digits: %llu bit patterns, %llu finite nonzero checked (17 digits on both routes, one other "
      "precision, shortest), %llu mismatches, %.0f s\n",
      static_cast<unsigned long long>(size), static_cast<unsigned long long>(digit_checked.load()),
      static_cast<unsigned long long>(digit_mismatches.load()), digit_seconds);
  return digit_mismatches == 0 && parse_mismatches == 0 && eight_digit_errors == 0 ? 0 : 1;
}
