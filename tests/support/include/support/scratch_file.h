// A path that no other test uses, in a fresh temporary folder of its own,
// with nothing on it at first and nothing left on it afterwards.
#pragma once

#include <string>
#include <string_view>

#include "support/temporary_folder.h"

namespace support {

class ScratchFile {
 public:
  explicit ScratchFile(std::string_view stem) : folder_(stem), path_(folder_.file("file")) {}
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& path() const { return path_; }
  bool exists() const { return folder_.exists("file"); }
  void put(std::string_view bytes) const { folder_.write("file", bytes); }
  std::string contents() const { return folder_.read("file"); }
  // Read through a handle of its own: a directory entry may lag behind an
  // open file's size on Windows.
  long size() const { return static_cast<long>(contents().size()); }

 private:
  TemporaryFolder folder_;
  std::string path_;
};

}  // namespace support
