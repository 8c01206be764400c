// A fresh, empty folder in the temporary directory, removed with everything
// in it: the working folder of a run, or the place of a run's captures.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace support {

class TemporaryFolder {
 public:
  /// A folder named after `stem` and a random suffix.
  explicit TemporaryFolder(std::string_view stem = "pluvo-run");
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& path() const { return path_; }
  /// The path of `name` (which may hold folders) inside this folder.
  std::string file(std::string_view name) const;
  void write(std::string_view name, std::string_view bytes) const;
  std::string read(std::string_view name) const;
  /// Whether anything is there, a dangling symbolic link included.
  bool exists(std::string_view name) const;
  /// The names in the folder, sorted.
  std::vector<std::string> names() const;

 private:
  std::string path_;
};

/// The whole content of a file, empty when it cannot be read.
std::string read_file(const std::string& path);

}  // namespace support
