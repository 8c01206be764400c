// What every figure must be, whatever its data: a well-formed XML document
// whose coordinates are all finite numbers of a sane length.
#pragma once

#include <string>
#include <string_view>

namespace support {

/// The first fault of the document, or empty: markup that is not well-formed
/// XML (unbalanced or mismatched tags, unquoted or repeated attributes, a
/// bare '&' or '<'), or a geometric attribute holding anything but finite
/// numbers (`nan`, `inf`, a number of more than 24 characters).
std::string svg_problem(std::string_view svg);

}  // namespace support
