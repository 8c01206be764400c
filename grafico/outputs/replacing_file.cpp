/*
 * Bytes for an output gather in a buffer and go to a temporary beside the target, which is opened,
 * filled, closed, and then either renamed by other code or removed. The first failure sticks to
 * the object: later writes do nothing, and close tells the reason. After close the temporary still
 * belongs to the object, so let_temporary_go must follow a successful rename, or the destructor
 * removes the file by its old name. Files that resist removal go on lists shared by the whole
 * process, read both for the closing message and when looking for other runs' temporaries.
 */
#include "grafico/replacing_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <random>
#include <system_error>
#include <thread>
#include <vector>

#include "grafico/console.h"
#include "grafico/system_error_text.h"
#include "grafico/temporary_registry.h"
#include "platform/file_names.h"
#include "platform/platform.h"

namespace grafico {

namespace {

constexpr std::size_t write_buffer = 1 << 16;
// A file read back is copied in pieces this large: few reads, little memory.
constexpr std::size_t read_back_piece = 1 << 20;
// Names already taken are passed over; this many in a row means something
// other than chance.
constexpr int most_attempts = 100;

// The files that could not be removed, and their lines for the end of the
// run.
std::vector<std::string>& left_behind_paths() {
  static std::vector<std::string> paths;
  return paths;
}
std::string& left_behind_lines() {
  static std::string lines;
  return lines;
}

}  // namespace

namespace {
// Accepts just the shape random_temporary_name makes, so the two must change together. For
// ".k3x9q2.tmp" the length is 11 and the loop checks places 1 to 6; a capital letter there makes
// it someone else's file.
bool temporary_name(const std::string& name) {
  if (name.size() != temporary_name_length || name[0] != '.') return false;
  if (name.compare(name.size() - 4, 4, ".tmp") != 0) return false;
  for (std::size_t i = 1; i + 4 < name.size(); ++i) {
    char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}
}  // namespace

std::vector<std::string> foreign_temporaries(const std::string& folder) {
  std::vector<std::string> found;
  std::error_code error;
  // With the error code given, a folder that cannot be opened yields no entries, and the result is
  // an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(
           platform::file_path(folder.empty() ? "." : folder), error)) {
    std::string name = platform::file_name_text(entry.path().filename());
    if (!temporary_name(name)) continue;
    // Spelled as open spells it, folder joined to name, because the comparisons below are between
    // texts: a run that opened "out/a.csv" holds "out/.k3x9q2.tmp", and is recognised when
    // `folder` is "out".
    std::string path =
        folder.empty()
            ? name
            : platform::file_name_text(platform::file_path(folder) / platform::file_path(name));
    const std::vector<std::string>& own = left_behind_paths();
    if (holds_temporary(path.c_str()) || std::find(own.begin(), own.end(), path) != own.end()) {
      continue;
    }
    found.push_back(path);
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<std::string> foreign_temporary_warnings(const std::string& folder) {
  std::vector<std::string> warnings;
  for (const std::string& left : foreign_temporaries(folder)) {
    warnings.push_back(in_quotes(left) +
                       " parece ser um arquivo temporário de uma execução interrompida (por "
                       "SIGKILL ou por falta de energia): confira-o e apague-o, se nenhuma outra "
                       "execução estiver gravando nesta pasta");
  }
  return warnings;
}

void remove_own_file(const std::string& path) {
  int error = platform::remove_file(path.c_str());
  // A file already gone counts as removed. Any other error puts the path on one list, to keep it
  // out of the foreign ones, and its message on the other.
  if (error == 0 || error == ENOENT) return;
  left_behind_paths().push_back(path);
  std::string& lines = left_behind_lines();
  if (!lines.empty()) lines += '\n';
  lines += "não foi possível apagar o arquivo temporário " + in_quotes(path) + ": " +
           system_error_text(error);
}

std::string files_left_behind() { return left_behind_lines(); }

std::string random_temporary_name() {
  static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device source;
  // Both ends are included, and sizeof counts the closing null: 37 - 2 = 35, the index of '9'.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
  std::string name = ".";
  while (name.size() < temporary_name_length - 4) name += letters[pick(source)];
  return name + ".tmp";
}

ReplacingFile::~ReplacingFile() { abandon(); }

bool ReplacingFile::open(const std::string& target, std::string& problem,
                         const TemporaryNames& names) {
  target_ = target;
  std::filesystem::path folder = platform::file_path(target).parent_path();
  for (int attempt = 0; attempt < most_attempts && descriptor_ < 0; ++attempt) {
    std::string path = platform::file_name_text(folder / platform::file_path(names()));
    int error = 0;
    // Held off, so that no signal comes between the file and its ticket.
    platform::hold_ending_signals();
    descriptor_ = platform::open_file(path.c_str(), platform::OpenMode::read_write_new, error);
    // Not where a closed standard stream was: a message would land in it.
    if (descriptor_ >= 0 && descriptor_ <= platform::stderr_descriptor) {
      descriptor_ = platform::move_above_standard(descriptor_, error);
      // The file exists by now but neither temporary_ nor a ticket knows of it, so nothing later
      // would remove it.
      if (descriptor_ < 0) platform::remove_file(path.c_str());
    }
    if (descriptor_ >= 0) {
      temporary_ = path;
      ticket_ = hold_temporary(path.c_str());
    }
    platform::let_ending_signals_through();
    // Only a name already taken is worth another try; any other error, such as a missing folder,
    // would meet every name alike.
    if (descriptor_ < 0 && error != EEXIST) {
      problem = "não foi possível criar " + in_quotes(target) + ": " + system_error_text(error);
      return false;
    }
  }
  if (descriptor_ < 0) {
    problem = "não foi possível criar um arquivo temporário para " + in_quotes(target);
    return false;
  }
  buffer_.reserve(write_buffer);
  return true;
}

// Zero is ignored, so results can be passed in unchecked. If a write fails for a full disk and the
// close then fails too, the full disk is what gets told.
void ReplacingFile::remember(int error) {
  if (error == 0 || failed_) return;
  failed_ = true;
  error_ = error;
}

bool ReplacingFile::flush() {
  if (!failed_ && !buffer_.empty()) {
    remember(platform::write_all(
        descriptor_, reinterpret_cast<const unsigned char*>(buffer_.data()), buffer_.size()));
  }
  buffer_.clear();
  return !failed_;
}

void ReplacingFile::write(std::string_view bytes) {
  if (failed_ || descriptor_ < 0) return;
  // Flushing first keeps the bytes in order: with 60000 waiting, 10000 more would pass 65536, so
  // the 60000 go out and the 10000 wait. A block of 65536 or more skips the buffer, which is
  // always empty by then.
  if (buffer_.size() + bytes.size() > write_buffer && !flush()) return;
  if (bytes.size() < write_buffer) {
    buffer_.append(bytes);
    return;
  }
  remember(platform::write_all(descriptor_, reinterpret_cast<const unsigned char*>(bytes.data()),
                               bytes.size()));
}

std::string ReplacingFile::write_failure(int error) const {
  return "não foi possível gravar " + in_quotes(target_) + ": " + system_error_text(error);
}

// Runs on several threads over the same two files, so it changes no member and returns its errors
// instead of calling remember. Every read and write names its own place, so no thread depends on a
// shared file position.
ReplacingFile::CopyErrors ReplacingFile::copy_range(const ReplacingFile& other, std::uint64_t from,
                                                    std::uint64_t to, std::uint64_t at) const {
  std::vector<unsigned char> piece(read_back_piece);
  while (from < to) {
    int error = 0;
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), to - from));
    const std::size_t count = platform::read_at(descriptor_, piece.data(), wanted, from, error);
    if (error != 0) return {error, 0};
    if (count < wanted) return {EIO, 0};  // shorter than when its length was taken
    if (const int failed = platform::write_at(other.descriptor_, piece.data(), count, at))
      return {0, failed};
    from += count;
    at += count;
  }
  return {};
}

// Each thread a share of about the same length, at its own place in both
// files. As one thread's copy: a failed read fails the copy, naming this
// file; a failed write is the other file's, told when it is closed.
bool ReplacingFile::append_in_shares(ReplacingFile& other, std::string& problem, unsigned copiers) {
  // These lengths count only what has left the buffers, which is why append_to flushes both files
  // before coming here.
  const platform::FileInfo here = platform::query_file(descriptor_);
  const platform::FileInfo there = platform::query_file(other.descriptor_);
  if (!here.known || !there.known) return append_piece_by_piece(other, problem);
  const auto length = static_cast<std::uint64_t>(here.size);
  const auto start = static_cast<std::uint64_t>(there.size);
  // Rounded up to whole pieces, so the shares always cover the file: 10 MiB among 4 copiers gives
  // 3 MiB each, the last copying 1 MiB. In a small file the later shares start at its end and copy
  // nothing.
  const std::uint64_t share =
      (length / copiers + read_back_piece) / read_back_piece * read_back_piece;
  // One slot for each share, so the threads need no lock; the slots are read only after every
  // join.
  std::vector<CopyErrors> errors(copiers);
  auto copy_share = [&](unsigned i) {
    const std::uint64_t from = std::min(length, i * share);
    errors[i] = copy_range(other, from, std::min(length, from + share), start + from);
  };
  // The first share is this thread's, and so is any whose thread does not start.
  std::vector<std::thread> threads;
  for (unsigned i = 1; i < copiers; ++i) {
    try {
      threads.emplace_back(copy_share, i);
    } catch (const std::system_error&) {
      copy_share(i);
    }
  }
  copy_share(0);
  for (std::thread& thread : threads) thread.join();
  for (const CopyErrors& error : errors) {
    if (error.read != 0) {
      problem = write_failure(error.read);
      return false;
    }
  }
  for (const CopyErrors& error : errors) other.remember(error.write);
  // The shares were written at explicit places, so the descriptor is moved past them for the next
  // buffered write to follow on.
  other.remember(platform::move_to_end(other.descriptor_));
  return true;
}

bool ReplacingFile::append_to(ReplacingFile& other, std::string& problem, unsigned copiers) {
  if (descriptor_ < 0) {
    problem = "o arquivo " + in_quotes(target_) + " não foi aberto";
    return false;
  }
  if (!flush()) {
    problem = write_failure(error_);
    return false;
  }
  // If the other file has already failed, the plain route is taken: its writes are then ignored,
  // and its own close tells the failure.
  if (copiers > 1 && other.descriptor_ >= 0 && other.flush()) {
    return append_in_shares(other, problem, copiers);
  }
  return append_piece_by_piece(other, problem);
}

bool ReplacingFile::append_piece_by_piece(ReplacingFile& other, std::string& problem) {
  std::string piece(read_back_piece, '\0');
  for (std::uint64_t offset = 0;;) {
    int error = 0;
    std::size_t count = platform::read_at(
        descriptor_, reinterpret_cast<unsigned char*>(piece.data()), piece.size(), offset, error);
    if (error != 0) {
      problem = write_failure(error);
      return false;
    }
    other.write({piece.data(), count});
    // A short read marks the end: 2.5 MiB is read as 1, 1 and 0.5 MiB, while exactly 2 MiB takes a
    // third read of zero bytes.
    if (count < piece.size()) return true;
    offset += count;
  }
}

bool ReplacingFile::close(std::string& problem) {
  if (descriptor_ < 0) {
    problem = "o arquivo " + in_quotes(target_) + " não foi aberto";
    return false;
  }
  // On the device before any name is put on it, and a close that fails
  // (a full quota, a network file system) fails the file as a write would.
  if (flush()) remember(platform::flush_to_device(descriptor_));
  remember(platform::close_descriptor(descriptor_));
  // Cleared even when the close failed, so that abandon does not close the same number again.
  descriptor_ = -1;
  if (failed_) {
    problem = write_failure(error_);
    return false;
  }
  return true;
}

// The temporary goes whatever its close says.
void ReplacingFile::abandon() {
  if (descriptor_ >= 0) {
    platform::close_descriptor(descriptor_);
    descriptor_ = -1;
  }
  // The ticket is released only after the removal, so a signal in between still finds the file
  // covered. Clearing temporary_ afterwards makes a second call, such as the destructor's,
  // harmless.
  if (!temporary_.empty()) remove_own_file(temporary_);
  let_temporary_go();
}

// Touches no file: it only forgets the name and the ticket, so neither abandon nor a signal will
// remove anything under the old path.
void ReplacingFile::let_temporary_go() {
  temporary_.clear();
  release_temporary(ticket_);
  ticket_ = -1;
}

}  // namespace grafico
