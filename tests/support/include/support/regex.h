// Literal text as a death test's regular expression. Only punctuation is
// escaped, which both the POSIX and the simple Windows syntax of GoogleTest
// read as the character itself.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace support {

inline std::string escape_regex(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c != '\0' && std::strchr("\\^$.|?*+()[]{}", c) != nullptr) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

}  // namespace support
