// Expectations worked out independently of the reader for a one-item
// statement whose line has a simple form: a plain integer, a plain decimal
// real, a mantissa without digits, or a repeat count of zero or beyond the
// limit. Other lines give no expectation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

struct Expectation {
  bool known = false;
  bool fails = false;
  std::string message;     // when it fails
  std::uint64_t bits = 0;  // the value read: an int32 as its uint32, a double as its bits
};

/// `line` runs from the start of the statement to its first line feed (or
/// the end of the input), the line feed left out.
Expectation expect_integer_line(std::string_view line);
Expectation expect_real_line(std::string_view line);

}  // namespace fuzz
