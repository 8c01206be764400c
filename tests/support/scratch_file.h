// A path in the temporary directory that no other test uses, with nothing on
// it at first and nothing left on it afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

namespace support {

class ScratchFile {
 public:
  explicit ScratchFile(std::string_view stem) {
    path_ = (std::filesystem::temp_directory_path() /
             std::string(stem).append("-").append(std::to_string(std::random_device{}())))
                .string();
    std::filesystem::remove(path_);
  }
  ~ScratchFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& path() const { return path_; }
  bool exists() const { return std::filesystem::exists(path_); }
  void put(std::string_view bytes) const {
    std::ofstream(path_, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string contents() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // Read through a handle of its own: a directory entry may lag behind an
  // open file's size on Windows.
  long size() const { return static_cast<long>(contents().size()); }

 private:
  std::string path_;
};

}  // namespace support
