// A result file, the one reader of its records: front to back, one record
// at a time through a fixed buffer (memory does not depend on the length of
// the file), or a run of records at any place, from several threads at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "grafico/record_parser.h"

namespace grafico {

class TableFile {
 public:
  TableFile() = default;
  ~TableFile();
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;

  /// Opens `path` and takes its length. On failure returns false and leaves
  /// a one-line Portuguese reason in `problem`. Anything but a regular file
  /// is refused before it is opened (a named pipe would block the open).
  bool open(const std::string& path, std::string& problem);

  /// Reads `count` whole records from record `first` (from 0) into `bytes`,
  /// leaving the place of `next` as it was; safe from several threads.
  /// False when fewer were there or the read failed.
  bool read_records(std::uint64_t first, std::size_t count, char* bytes) const;

  /// Whether `other` is this very file, under whatever name.
  bool same_file(const TableFile& other) const;
  /// Whether the name `path` is this file (a link to it is not).
  bool named_by(const std::string& path) const;

  const std::string& path() const { return path_; }
  std::uintmax_t size_in_bytes() const { return size_; }
  /// Records the length promises, a last short one counted.
  std::uintmax_t row_count() const {
    return (size_ + textio::result_record_size - 1) / textio::result_record_size;
  }

  /// Reads the next record into `row`. Returns false with `problem` set when
  /// the record is malformed, cut short or cannot be read; the line number
  /// of the record is `line()` afterwards.
  bool next(Row& row, std::string& problem);
  /// The line number of the record read last (1 for the first).
  std::uintmax_t line() const { return line_; }

 private:
  bool refill(std::string& problem);
  /// Reads at `offset` from the file, or from its content when it was read
  /// whole; as platform::read_at.
  std::size_t read_at(unsigned char* buffer, std::size_t capacity, std::uint64_t offset,
                      int& error) const;
  bool read_whole(std::string& problem);
  std::string describe_layout(const char* record, std::size_t available) const;

  int descriptor_ = -1;
  std::string path_;
  std::uintmax_t size_ = 0;
  // A file whose size says nothing of its content (a /proc file says 0),
  // read whole at the open; empty otherwise.
  std::string content_;
  bool read_whole_ = false;
  std::uintmax_t line_ = 0;
  std::vector<char> buffer_;
  std::uint64_t read_offset_ = 0;  // where the next refill reads
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool at_end_ = false;
};

}  // namespace grafico
