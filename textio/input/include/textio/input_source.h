// Where the list reader gets its bytes: the console input unit reads a
// descriptor, tests read a string.
#pragma once

#include <cstddef>

namespace textio {

class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Fills up to `capacity` bytes and returns how many; 0 means end of input
  /// (or a failed request, which counts the same). End of input is not
  /// remembered: the next call asks again.
  virtual std::size_t request(unsigned char* buffer, std::size_t capacity) = 0;
};

}  // namespace textio
