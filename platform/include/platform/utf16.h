// Text is UTF-8 inside the programs on every platform; Windows takes and
// gives it as UTF-16 (command lines, file names, the console). The two
// conversions, portable, so that every platform's tests check them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

/// `text` as UTF-16. Each byte of malformed UTF-8 (a cut or overlong
/// sequence, a surrogate, a code point past U+10FFFF, a stray byte) becomes
/// U+FFFD.
std::u16string utf16_from_utf8(std::string_view text);

/// `text` as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf8_from_utf16(std::u16string_view text);

}  // namespace platform
