// An output file that appears whole or not at all: the bytes go to a
// temporary file in the same folder, which replaces the target only once
// everything was written and closed.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace grafico {

class ReplacingFile {
 public:
  ReplacingFile() = default;
  /// Removes the temporary file unless it was committed.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  /// Creates the temporary file beside `target`. On failure returns false
  /// with a one-line Portuguese reason in `problem`.
  bool open(const std::string& target, std::string& problem);
  /// Appends bytes; a failure is remembered and reported by `close`.
  void write(std::string_view bytes);
  /// Writes out and closes the temporary file; false with `problem` set when
  /// any write failed.
  bool close(std::string& problem);
  /// Puts the closed temporary file in the target's place, replacing an
  /// existing file.
  bool commit(std::string& problem);
  /// Removes the temporary file.
  void abandon();

  const std::string& target() const { return target_; }

 private:
  std::string target_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
  int error_ = 0;
  bool committed_ = false;
};

}  // namespace grafico
