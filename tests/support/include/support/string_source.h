// Input for the reader from strings, each followed by one end of input, as a
// console's end-of-file key gives.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "textio/input_source.h"

namespace support {

/// Hands out the segments in order, at most `piece` bytes a request. Each
/// segment is followed by one end of input; past the last segment every
/// request reports end of input, as a file does. With `trace`, writes "[n]" to
/// stderr after each request, n being the bytes handed out so far, so a
/// failure report shows how far the reader got.
class StringSource final : public textio::InputSource {
 public:
  StringSource(std::vector<std::string> segments, std::size_t piece, bool trace = false)
      : segments_(std::move(segments)), piece_(piece), trace_(trace) {}

  std::size_t request(unsigned char* buffer, std::size_t capacity) override {
    ++requests_;
    smallest_capacity_ = std::min(smallest_capacity_, capacity);
    largest_capacity_ = std::max(largest_capacity_, capacity);
    std::size_t count = 0;
    if (segment_ < segments_.size()) {
      const std::string& text = segments_[segment_];
      count = std::min({capacity, piece_, text.size() - offset_});
      std::memcpy(buffer, text.data() + offset_, count);
      offset_ += count;
      if (count == 0) {
        ++segment_;
        offset_ = 0;
      }
    }
    delivered_ += count;
    if (trace_) {
      // Flushed, so the mark precedes a report written on the descriptor.
      std::fprintf(stderr, "[%zu]", delivered_);
      std::fflush(stderr);
    }
    return count;
  }

  std::size_t requests() const { return requests_; }
  std::size_t smallest_capacity() const { return smallest_capacity_; }
  std::size_t largest_capacity() const { return largest_capacity_; }

 private:
  std::vector<std::string> segments_;
  std::size_t piece_;
  bool trace_;
  std::size_t segment_ = 0;
  std::size_t offset_ = 0;
  std::size_t delivered_ = 0;
  std::size_t requests_ = 0;
  std::size_t smallest_capacity_ = std::numeric_limits<std::size_t>::max();
  std::size_t largest_capacity_ = 0;
};

}  // namespace support
