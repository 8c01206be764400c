/*
 * Converts text between UTF-8 and UTF-16, putting U+FFFD in place of malformed input instead of
 * failing. One direction relies on utf8_sequence_at to judge each sequence; the other joins
 * surrogate pairs itself and encodes through put_utf8. Malformed input therefore does not survive
 * a round trip.
 */
#include "platform/utf16.h"

#include "platform/utf8.h"

namespace platform {

namespace {

constexpr char16_t replacement = 0xFFFD;

// Does not check its input: code must be at most 0x10FFFF and no surrogate, which the caller
// ensures.
void put_utf8(std::string& out, char32_t code) {
  auto put = [&](unsigned value) { out += static_cast<char>(value); };
  if (code < 0x80) {
    put(code);
  } else if (code < 0x800) {
    put(0xC0u | (code >> 6));
    put(0x80u | (code & 0x3Fu));
  } else if (code < 0x10000) {
    put(0xE0u | (code >> 12));
    put(0x80u | ((code >> 6) & 0x3Fu));
    put(0x80u | (code & 0x3Fu));
  } else {
    put(0xF0u | (code >> 18));
    put(0x80u | ((code >> 12) & 0x3Fu));
    put(0x80u | ((code >> 6) & 0x3Fu));
    put(0x80u | (code & 0x3Fu));
  }
}

bool high_surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool low_surrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string utf16_from_utf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Sequence sequence = utf8_sequence_at(text, at);
    char32_t code = sequence.code;
    const std::size_t length = sequence.length;
    if (length == 0) {
      out += replacement;
      // Skips one byte only, so valid text after a bad lead is kept: C3 41 gives U+FFFD, then A.
      ++at;
    } else if (code < 0x10000) {
      out += static_cast<char16_t>(code);
      at += length;
    } else {
      // U+1F600 leaves 0xF600, split into D83D and DE00.
      code -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (code >> 10));
      out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
      at += length;
    }
  }
  return out;
}

std::string utf8_from_utf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    char16_t unit = text[at];
    if (high_surrogate(unit) && at + 1 < text.size() && low_surrogate(text[at + 1])) {
      put_utf8(out,
               0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[at + 1]} - 0xDC00));
      ++at;
    } else if (high_surrogate(unit) || low_surrogate(unit)) {
      put_utf8(out, replacement);
    } else {
      put_utf8(out, unit);
    }
  }
  return out;
}

}  // namespace platform
