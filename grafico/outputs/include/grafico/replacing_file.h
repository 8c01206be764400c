// An output file that appears whole or not at all: the bytes go to a
// temporary file in the same folder, which replaces the target only once
// everything was written and closed (commit.h). The temporary is created
// exclusively, never through a name someone else made (a planted link
// included), under a short name of its own, so that it fits wherever the
// target's name fits; an ending signal removes it (temporary_registry.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace grafico {

/// Names for temporaries, one a call: the file name alone, without folder.
using TemporaryNames = std::function<std::string()>;

/// A random name of `temporary_name_length` bytes: a dot, letters and
/// digits, ".tmp" (".k3x9q2.tmp").
std::string random_temporary_name();
inline constexpr std::size_t temporary_name_length = 11;

/// The files in `folder` ("" for the current one) named as this program
/// names its temporaries, neither held by this run nor its own that could
/// not be removed: what a run ended by
/// SIGKILL or a power loss leaves behind (or another run's, being written).
/// Their paths, sorted.
std::vector<std::string> foreign_temporaries(const std::string& folder);
/// What a program tells of each of them after its run, one line's text
/// without the program's name: named, never removed, for it may be another
/// run's at work.
std::vector<std::string> foreign_temporary_warnings(const std::string& folder);

/// Removes a file of the run's own (a temporary, or an old output kept while
/// the new ones were put in place); one that cannot be removed is noted.
void remove_own_file(const std::string& path);
/// A line for each file of the run's that could not be removed, with the
/// reason; empty when there is none. The run then ends with a failure.
std::string files_left_behind();

class ReplacingFile {
 public:
  ReplacingFile() = default;
  /// Removes the temporary file unless it was put in place.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  /// Creates the temporary file beside `target`, under the first of `names`
  /// that no file has. On failure returns false with a one-line Portuguese
  /// reason in `problem`.
  bool open(const std::string& target, std::string& problem,
            const TemporaryNames& names = random_temporary_name);
  /// Appends bytes; a failure is remembered and reported by `close`.
  void write(std::string_view bytes);
  /// Appends to `other` the bytes written here so far, read back through
  /// this file's own descriptor, never through its name (which someone could
  /// have replaced). False with `problem` set when a write or the reading
  /// failed, naming this file's target. With `copiers` above 1, that many
  /// threads copy a share each, at its place in both files.
  bool append_to(ReplacingFile& other, std::string& problem, unsigned copiers = 1);
  /// Writes out, hands to the device and closes the temporary file; false
  /// with `problem` set when any write, the hand-over or the close failed,
  /// naming this file and the first failure's reason.
  bool close(std::string& problem);
  /// Removes the temporary file.
  void abandon();

  const std::string& target() const { return target_; }
  /// The temporary's path; empty once it was put in place or removed.
  const std::string& temporary() const { return temporary_; }
  /// The temporary was renamed away: no longer this file's to remove.
  void let_temporary_go();

 private:
  bool flush();
  /// The bytes from `from` to `to` here, at `at` onwards in `other`, and
  /// the error of the read or the write that failed (0 for none).
  struct CopyErrors {
    int read = 0;
    int write = 0;
  };
  CopyErrors copy_range(const ReplacingFile& other, std::uint64_t from, std::uint64_t to,
                        std::uint64_t at) const;
  bool append_in_shares(ReplacingFile& other, std::string& problem, unsigned copiers);
  bool append_piece_by_piece(ReplacingFile& other, std::string& problem);
  /// The first failure is the one told.
  void remember(int error);
  std::string write_failure(int error) const;
  std::string target_;
  std::string temporary_;
  int ticket_ = -1;  // the temporary held for removal on a signal
  int descriptor_ = -1;
  std::string buffer_;
  bool failed_ = false;
  int error_ = 0;
};

}  // namespace grafico
