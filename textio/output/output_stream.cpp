/*
 * Whether a holding buffer exists decides the path: without one, bytes go straight to the platform
 * write; with one, they gather until a later hand-over, a record end, write_out or detach sends
 * them on.
 */
#include "textio/output_stream.h"

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "textio/error_report.h"

namespace textio {

OutputStream::~OutputStream() { std::free(holding_); }

void OutputStream::attach(int descriptor, bool buffered) {
  descriptor_ = descriptor;
  pending_ = 0;
  logical_offset_ = 0;
  if (buffered && holding_ == nullptr) {
    holding_ = static_cast<unsigned char*>(std::malloc(holding_size));
    if (holding_ == nullptr) storage_failure("Memory allocation failed", platform::last_error());
  }
}

int OutputStream::hand_over(const unsigned char* data, std::size_t size) {
  // Counted before any write, so the offset advances even when the write fails.
  logical_offset_ += static_cast<std::int64_t>(size);
  if (holding_ == nullptr) return platform::write_all(descriptor_, data, size);

  // With 5000 bytes pending, 3192 more fit exactly; 3193 force a write first and then wait in the
  // emptied buffer, being under 4096.
  bool fits_behind = pending_ > 0 && pending_ + size <= holding_size;
  bool fits_alone = pending_ == 0 && size <= half_holding;
  if (!fits_behind && !fits_alone) {
    if (int error = write_out(); error != 0) return error;
    if (size > half_holding) return platform::write_all(descriptor_, data, size);
  }
  std::memcpy(holding_ + pending_, data, size);
  pending_ += size;
  return 0;
}

int OutputStream::end_record() {
  if (holding_ == nullptr || pending_ < half_holding) return 0;
  return write_out();
}

int OutputStream::write_out() {
  if (pending_ == 0) return 0;
  std::size_t size = pending_;
  // Zeroed before the write, so a failure cannot leave the same bytes to be sent again.
  pending_ = 0;
  return platform::write_all(descriptor_, holding_, size);
}

int OutputStream::detach() {
  int error = write_out();
  std::free(holding_);
  holding_ = nullptr;
  return error;
}

}  // namespace textio
