/*
 * Passes names through char8_t strings, which std::filesystem::path reads and returns as UTF-8.
 */
#include "platform/file_names.h"

namespace platform {

std::filesystem::path file_path(std::string_view name) {
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string file_name_text(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  // Copied unit by unit, as std::u8string does not convert to std::string.
  return std::string(text.begin(), text.end());
}

}  // namespace platform
