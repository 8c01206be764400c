#include "hydrology/portuguese_number.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "numeric/decimal_parse.h"

namespace hydrology {

// Fixed notation with the fewest decimals that read back (the page's
// library has no floating-point to_chars).
std::string portuguese_number(double value) {
  std::array<char, 352> buffer{};  // room for the largest double's digits
  for (int decimals = 0; decimals <= 17; ++decimals) {
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
    double read = 0;
    const char* end = buffer.data() + std::strlen(buffer.data());
    if (numeric::parse_decimal(buffer.data(), end, read) && read == value) break;
  }
  std::string text(buffer.data());
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

}  // namespace hydrology
