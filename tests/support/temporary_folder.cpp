#include "support/temporary_folder.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace support {

namespace fs = std::filesystem;

namespace {

// Creating the directory is the test of a fresh name, so two processes that
// draw the same name only cost one of them another draw. The clock and the
// thread stand in where random_device gives the same numbers every start.
std::string fresh_directory(std::string_view stem) {
  static std::mt19937_64 generator(
      std::random_device{}() ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      std::hash<std::thread::id>{}(std::this_thread::get_id()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate =
        fs::temp_directory_path() / (std::string(stem) + "." + std::to_string(generator()));
    std::error_code error;
    if (fs::create_directory(candidate, error)) return candidate.string();
  }
  throw std::runtime_error("cannot create a temporary directory");
}

}  // namespace

TemporaryFolder::TemporaryFolder(std::string_view stem) : path_(fresh_directory(stem)) {}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  // A test may have taken away permissions (or set the read-only attribute)
  // that removal needs; give them back first. Links are left alone, so
  // nothing outside the folder changes.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (fs::recursive_directory_iterator entry(path_, ignored), end; entry != end;
       entry.increment(ignored)) {
    if (entry->is_symlink(ignored)) continue;
    fs::perms wanted = entry->is_directory(ignored) ? fs::perms::owner_all : fs::perms::owner_write;
    fs::permissions(entry->path(), wanted, fs::perm_options::add, ignored);
  }
  fs::remove_all(path_, ignored);
}

std::string TemporaryFolder::file(std::string_view name) const {
  return (fs::path(path_) / name).string();
}

void TemporaryFolder::write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TemporaryFolder::read(std::string_view name) const { return read_file(file(name)); }

bool TemporaryFolder::exists(std::string_view name) const {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(file(name), ignored));
}

std::vector<std::string> TemporaryFolder::names() const {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(path_))
    found.push_back(entry.path().filename().string());
  std::sort(found.begin(), found.end());
  return found;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace support
