/*
 * Forms a record in one contiguous block that append fills through write_block; growth may move
 * it, so a returned pointer holds only until the next reservation.
 */
#include "textio/pending_record.h"

#include <cstdlib>
#include <cstring>

#include "textio/error_report.h"
#include "textio/platform.h"

namespace textio {

namespace {
constexpr std::size_t initial_capacity = 256;
}

PendingRecord::~PendingRecord() { std::free(data_); }

unsigned char* PendingRecord::write_block(std::size_t count) {
  // size_ stays within capacity_, so this subtraction cannot wrap, as size_ + count could.
  if (count > capacity_ - size_) {
    std::size_t wanted = capacity_ == 0 ? initial_capacity : capacity_;
    while (wanted - size_ < count) wanted *= 2;
    auto* grown = static_cast<unsigned char*>(std::realloc(data_, wanted));
    if (grown == nullptr) storage_failure("Memory allocation failed", platform::last_error());
    data_ = grown;
    capacity_ = wanted;
  }
  unsigned char* block = data_ + size_;
  size_ += count;
  return block;
}

void PendingRecord::append(const char* bytes, std::size_t count) {
  // An empty append may come before storage exists, while data_ is null.
  if (count > 0) std::memcpy(write_block(count), bytes, count);
}

}  // namespace textio
