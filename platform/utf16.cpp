#include "platform/utf16.h"

namespace platform {

namespace {

constexpr char16_t replacement = 0xFFFD;

unsigned char byte_at(std::string_view text, std::size_t at) {
  return static_cast<unsigned char>(text[at]);
}

bool continuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

// The sequence length a lead byte announces, or 0 for a byte no sequence
// starts with (a continuation, C0, C1, F5 to FF).
std::size_t announced_length(unsigned char lead) {
  if (lead < 0x80u) return 1;
  if (lead >= 0xC2u && lead <= 0xDFu) return 2;
  if (lead >= 0xE0u && lead <= 0xEFu) return 3;
  if (lead >= 0xF0u && lead <= 0xF4u) return 4;
  return 0;
}

// The second byte's range after the lead: the rest of the overlong forms,
// the surrogates and past U+10FFFF are refused there.
bool second_fits(unsigned char lead, unsigned char second) {
  if (lead == 0xE0u) return second >= 0xA0u && second <= 0xBFu;
  if (lead == 0xEDu) return second >= 0x80u && second <= 0x9Fu;
  if (lead == 0xF0u) return second >= 0x90u && second <= 0xBFu;
  if (lead == 0xF4u) return second >= 0x80u && second <= 0x8Fu;
  return continuation(second);
}

// The code point of the well-formed sequence at `at` and its length, or a
// length of 0.
std::size_t decode(std::string_view text, std::size_t at, char32_t& code) {
  unsigned char lead = byte_at(text, at);
  std::size_t length = announced_length(lead);
  if (length == 0 || at + length > text.size()) return 0;
  if (length == 1) {
    code = lead;
    return 1;
  }
  if (!second_fits(lead, byte_at(text, at + 1))) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!continuation(byte_at(text, at + i))) return 0;
  }
  code = lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (byte_at(text, at + i) & 0x3Fu);
  return length;
}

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
    char32_t code = 0;
    std::size_t length = decode(text, at, code);
    if (length == 0) {
      out += replacement;
      ++at;
    } else if (code < 0x10000) {
      out += static_cast<char16_t>(code);
      at += length;
    } else {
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

std::size_t unfinished_utf8_tail(std::string_view text) {
  // A sequence is at most four bytes: its start is among the last three.
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    unsigned char byte = byte_at(text, text.size() - back);
    if (continuation(byte)) continue;
    std::size_t length = announced_length(byte);
    if (length <= back) return 0;
    // What is there must be able to go on: a cut that is already malformed
    // is written as it is.
    if (back >= 2 && !second_fits(byte, byte_at(text, text.size() - back + 1))) return 0;
    return back;
  }
  return 0;
}

}  // namespace platform
