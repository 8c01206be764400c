// The growable buffer in which an output record is formed.
#pragma once

#include <cstddef>
#include <cstring>

namespace textio {

class PendingRecord {
 public:
  PendingRecord() = default;
  ~PendingRecord();
  PendingRecord(const PendingRecord&) = delete;
  PendingRecord& operator=(const PendingRecord&) = delete;

  /// Reserves `count` bytes at the end and returns where to put them
  /// (`write_block`). Growing storage that cannot be obtained ends the run
  /// with the storage-failure report.
  unsigned char* write_block(std::size_t count) {
    if (count > capacity_ - size_) grow(count);
    unsigned char* block = data_ + size_;
    size_ += count;
    return block;
  }
  void append(const char* bytes, std::size_t count) {
    if (count > 0) std::memcpy(write_block(count), bytes, count);
  }

  const unsigned char* data() const { return data_; }
  std::size_t size() const { return size_; }
  void clear() { size_ = 0; }

 private:
  // Makes room for `count` more bytes; the rare path, out of line.
  void grow(std::size_t count);

  unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace textio
