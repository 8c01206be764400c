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

  const std::string& path() const { return path_; }
  std::uintmax_t size_in_bytes() const { return size_; }
  /// Records the length promises, a last short one counted.
  std::uintmax_t row_count() const { return (size_ + record_size - 1) / record_size; }

  /// Reads the next record into `row`. Returns false with `problem` set when
  /// the record is malformed, cut short or cannot be read; the line number
  /// of the record is `line()` afterwards.
  bool next(Row& row, std::string& problem);
  /// The line number of the record read last (1 for the first).
  std::uintmax_t line() const { return line_; }

 private:
  bool refill(std::string& problem);
  std::string describe_layout(const char* record, std::size_t available) const;

  int descriptor_ = -1;
  std::string path_;
  std::uintmax_t size_ = 0;
  std::uintmax_t line_ = 0;
  std::vector<char> buffer_;
  std::uint64_t read_offset_ = 0;  // where the next refill reads
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool at_end_ = false;
};

}  // namespace grafico
