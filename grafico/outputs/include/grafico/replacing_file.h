// An output file that appears whole or not at all: the bytes go to a
// temporary file in the same folder, which replaces the target only once
// everything was written and closed. A run ended by an interrupt or a
// termination signal removes the temporary file (console.h).
#pragma once

#include <cstdio>
#include <initializer_list>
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
  /// any write failed, naming this file and the first failure's reason.
  bool close(std::string& problem);
  /// Puts the closed temporary file in the target's place, replacing an
  /// existing file.
  bool commit(std::string& problem);
  /// Removes the temporary file.
  void abandon();

  const std::string& target() const { return target_; }

 private:
  // The temporary is no longer the signal handler's to remove.
  void release_ticket();
  std::string target_;
  std::string temporary_;
  int ticket_ = -1;  // the temporary held for removal on a signal
  std::FILE* file_ = nullptr;
  bool failed_ = false;
  int error_ = 0;
  bool committed_ = false;
};

/// Commits closed files together: none replaces its target unless every
/// target can be replaced (a folder in the place of one stops them all, and
/// `problem` names it). A rename that fails after that check, which takes a
/// change made by someone else in the meantime, stops the rest.
bool commit_together(std::initializer_list<ReplacingFile*> files, std::string& problem);

}  // namespace grafico
