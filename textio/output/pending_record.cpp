/*
 * Record storage doubles through realloc, which may move it, so a pointer from write_block is good
 * only until the next growth.
 */
#include "textio/pending_record.h"

#include <cstdlib>

#include "platform/platform.h"
#include "textio/error_report.h"

namespace textio {

namespace {
constexpr std::size_t initial_capacity = 256;
}

PendingRecord::~PendingRecord() { std::free(data_); }

void PendingRecord::grow(std::size_t count) {
  // With 256 bytes full and 300 more needed, 512 leaves too little, so 1024 is taken.
  std::size_t wanted = capacity_ == 0 ? initial_capacity : capacity_;
  while (wanted - size_ < count) wanted *= 2;
  auto* grown = static_cast<unsigned char*>(std::realloc(data_, wanted));
  if (grown == nullptr) storage_failure("Memory allocation failed", platform::last_error());
  data_ = grown;
  capacity_ = wanted;
}

}  // namespace textio
