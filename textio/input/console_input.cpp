/*
 * Passes byte requests straight to standard input, keeping no state.
 */
#include "textio/console_input.h"

#include "platform/platform.h"

namespace textio {

std::size_t StandardInput::request(unsigned char* buffer, std::size_t capacity) {
  // Fewer bytes than `capacity` suffice: the reader asks again once drained.
  return platform::read_some(platform::stdin_descriptor, buffer, capacity);
}

}  // namespace textio
