// What the room's two kinds of number text share: the signs of a Portuguese
// number and its grouping of integer digits. Private to the room.
#pragma once

#include <cstddef>
#include <string>

namespace grafico::portuguese {

inline constexpr const char* minus_sign = "\u2212";
inline constexpr const char* group_separator = "\u202F";  // narrow no-break space

/// Puts group separators into a run of integer digits of five or more.
inline std::string group_digits(const std::string& digits) {
  if (digits.size() < 5) return digits;
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) grouped += group_separator;
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace grafico::portuguese
