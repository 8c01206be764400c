// Prints numeric/decimal/power_of_ten_table.cpp: the powers of ten from
// 10^-343 (what the parse of at most 19 digits needs above its underflow to
// zero) to 10^340 (what the digits of the smallest subnormal need).
#include <cstdio>

#include "support/power_of_ten_generator.h"

int main() {
  const std::string text = power_of_ten_generator::table_source(-343, 340);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}
