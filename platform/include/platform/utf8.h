// UTF-8, the programs' text inside on every platform: where a well-formed
// sequence starts and which code point it holds. The one reading of it that
// the UTF-16 conversions, the console's quoting and the documents' escaping
// share.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

/// A sequence of UTF-8: its code point and its length in bytes, 1 to 4.
struct Utf8Sequence {
  char32_t code = 0;
  std::size_t length = 0;
};

/// The well-formed sequence that starts at byte `at` of `text`; a length of
/// 0 where none does: a byte no sequence starts with (a continuation, C0,
/// C1, F5 to FF), a sequence cut short, an overlong form, a surrogate, a
/// code point past U+10FFFF.
Utf8Sequence utf8_sequence_at(std::string_view text, std::size_t at);

/// How many bytes at the end of `text` begin a UTF-8 sequence that the text
/// cuts short (0 to 3): a write that goes on in the next call keeps them for
/// it, so that a character split between two writes stays whole.
std::size_t unfinished_utf8_tail(std::string_view text);

}  // namespace platform
