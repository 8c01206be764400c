#include "hydrology/portuguese_number.h"

#include <array>
#include <charconv>

namespace hydrology {

std::string portuguese_number(double value) {
  std::array<char, 32> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  std::string text(buffer.data(), end);
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

}  // namespace hydrology
