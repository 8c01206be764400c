// What a test does with its run directory, the same on every platform; the
// harness of each platform creates and removes it.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "end_to_end/harness.h"

namespace e2e {

namespace fs = std::filesystem;

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string RunDirectory::file(std::string_view name) const {
  return (fs::path(path_) / name).string();
}

void RunDirectory::write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string RunDirectory::read(std::string_view name) const { return read_file(file(name)); }

bool RunDirectory::exists(std::string_view name) const {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(file(name), ignored));
}

}  // namespace e2e
