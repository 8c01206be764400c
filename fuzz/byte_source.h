// Input for the reader from a byte range, handed out at most `piece` bytes a
// request. Past the end every request reports end of input, as a file or a
// pipe does.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "textio/input_source.h"

namespace support {

class ByteSource final : public textio::InputSource {
 public:
  ByteSource(const std::uint8_t* data, std::size_t size, std::size_t piece)
      : data_(data), size_(size), piece_(piece) {}

  std::size_t request(unsigned char* buffer, std::size_t capacity) override {
    const std::size_t count = std::min({capacity, piece_, size_ - offset_});
    if (count > 0) std::memcpy(buffer, data_ + offset_, count);
    offset_ += count;
    return count;
  }

  /// Bytes handed out so far.
  std::size_t offset() const { return offset_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t piece_;
  std::size_t offset_ = 0;
};

}  // namespace support
