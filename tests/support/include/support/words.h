// The blank-separated words of a line of text, as the tests read records,
// SWMM blocks and SWMM reports.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace support {

/// The runs between blanks, carriage returns and line feeds.
inline std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = line.find_first_not_of(" \r\n", at)) != std::string::npos) {
    std::size_t end = line.find_first_of(" \r\n", at);
    words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end;
  }
  return words;
}

}  // namespace support
