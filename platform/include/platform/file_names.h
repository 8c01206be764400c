// File names are UTF-8 text inside the programs on every platform. The
// standard library's paths take a narrow string in the system's own narrow
// encoding (on Windows the ANSI code page, which drops accents), so a name
// goes into a path and comes out of it as UTF-8 here.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

/// The path named by the UTF-8 text `name`.
std::filesystem::path file_path(std::string_view name);

/// The path's name as UTF-8 text.
std::string file_name_text(const std::filesystem::path& path);

}  // namespace platform
