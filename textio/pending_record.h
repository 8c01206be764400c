// The growable buffer in which an output record is formed.
#pragma once

#include <cstddef>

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
  unsigned char* write_block(std::size_t count);
  void append(const char* bytes, std::size_t count);

  const unsigned char* data() const { return data_; }
  std::size_t size() const { return size_; }
  void clear() { size_ = 0; }

 private:
  unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace textio
