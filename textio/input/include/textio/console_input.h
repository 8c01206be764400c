// The console input unit: unit 5 on standard input.
#pragma once

#include <cstddef>

#include "textio/input_source.h"

namespace textio {

inline constexpr int console_input_unit = 5;
inline constexpr const char* console_input_name = "stdin";

/// Standard input in the platform's default mode, one read request at a time.
class StandardInput final : public InputSource {
 public:
  std::size_t request(unsigned char* buffer, std::size_t capacity) override;
};

}  // namespace textio
