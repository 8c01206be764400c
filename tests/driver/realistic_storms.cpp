// The dialogue's answers for realistic storms, for the comparison of the
// same storms on every platform: one storm a line, its answers separated by
// \n as printf's %b reads them. A third type their own coefficients as short
// decimals, a third type the widened binary32 value of such decimals (what a
// program with single-precision constants computes with), and a third take a
// built-in set. Coefficients as IDF relations have them: k 100 to 5000, m 0.1
// to 0.3, b 0 to 30, n 0.6 to 1.0; return periods of 2 to 100 years, storms
// of 5 to 1440 minutes in steps that divide them.
// Usage: pluvo_realistic_storms [COUNT [SEED]] (default 1500 storms, seed 26)
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/split_mix.h"

namespace {

using support::SplitMix;

// units / 10^places as a decimal text, trailing zeros dropped.
std::string decimal_text(long long units, int places) {
  std::string digits = std::to_string(units);
  const auto point = static_cast<std::size_t>(places);
  if (digits.size() <= point) digits = std::string(point + 1 - digits.size(), '0') + digits;
  std::string text = digits.substr(0, digits.size() - point);
  if (point > 0) {
    text += '.';
    text += digits.substr(digits.size() - point);
  }
  while (point > 0 && text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// A decimal from low / 100 to high / 100, drawn at `places` digits after
// the point.
std::string drawn_decimal(SplitMix& random, long long low, long long high, int places) {
  long long scale = 1;
  for (int p = 0; p < places; ++p) scale *= 10;
  return decimal_text(random.whole(low * scale / 100, high * scale / 100), places);
}

// The shortest text of the binary32 value nearest the decimal, widened:
// read back as a double it is that value exactly.
std::string widened_binary32(const std::string& decimal) {
  float value = 0;
  std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
  char text[32];
  char* end = std::to_chars(text, text + sizeof text, static_cast<double>(value)).ptr;
  return std::string(text, end);
}

enum class Coefficients { typed_decimals, widened_binary32, built_in };

std::string storm(SplitMix& random, Coefficients kind) {
  // One draw a statement: the order of the draws is the text's.
  const auto answer = [&random, kind](long long low, long long high, int places) {
    std::string decimal = drawn_decimal(random, low, high, places);
    return kind == Coefficients::widened_binary32 ? widened_binary32(decimal) : decimal;
  };
  std::string answers;
  if (kind == Coefficients::built_in) {
    answers = random.whole(1, 2) == 1 ? "1\\n" : "2\\n";
  } else {
    answers = "0\\n";
    answers += answer(10000, 500000, 2);
    answers += ' ';
    answers += answer(10, 30, 4);
    answers += ' ';
    answers += answer(0, 3000, 3);
    answers += ' ';
    answers += answer(60, 100, 4);
    answers += "\\n";
  }
  const int places = static_cast<int>(random.whole(0, 1));
  answers += answer(200, 10000, places);
  answers += "\\n";
  static constexpr int steps[] = {1, 2, 5, 10, 15, 30, 60};
  const int step = steps[random.whole(0, 6)];
  const long long duration = step * random.whole((5 + step - 1) / step, 1440 / step);
  answers += std::to_string(duration);
  answers += "\\n";
  answers += std::to_string(step);
  answers += "\\n0\\n";
  return answers;
}

}  // namespace

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1500;
  SplitMix random{argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 26};
  for (long i = 0; i < count; ++i) {
    std::printf("%s\n", storm(random, static_cast<Coefficients>(i % 3)).c_str());
  }
  return 0;
}
