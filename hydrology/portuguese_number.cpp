#include "hydrology/portuguese_number.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace hydrology {

// Fixed notation with the fewest decimals that read back (the page's
// library has no floating-point to_chars).
std::string portuguese_number(double value) {
  std::array<char, 352> buffer{};  // room for the largest double's digits
  for (int decimals = 0; decimals <= 17; ++decimals) {
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
    if (std::strtod(buffer.data(), nullptr) == value) break;
  }
  std::string text(buffer.data());
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

}  // namespace hydrology
