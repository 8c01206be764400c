// The longest name the page's downloads take: a browser writes a download
// under its name and an ending of its own until it is complete, and saves
// nothing at all (Chromium) or under a cut name (Firefox) when that name is
// too long for the file system: Chromium's ending is the longer of the two.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace web {

inline constexpr std::string_view partial_download_ending = ".crdownload";

/// {programa, pagina}: the program's longest name in bytes, and the page's,
/// which leaves a browser the room for its partial download.
inline std::string name_limits_json(std::size_t program) {
  const std::size_t page =
      program > partial_download_ending.size() ? program - partial_download_ending.size() : 0;
  return "{\"programa\":" + std::to_string(program) + ",\"pagina\":" + std::to_string(page) + "}";
}

}  // namespace web
