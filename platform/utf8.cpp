#include "platform/utf8.h"

namespace platform {

namespace {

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

}  // namespace

Utf8Sequence utf8_sequence_at(std::string_view text, std::size_t at) {
  const unsigned char lead = byte_at(text, at);
  const std::size_t length = announced_length(lead);
  if (length == 0 || at + length > text.size()) return {};
  if (length == 1) return {lead, 1};
  if (!second_fits(lead, byte_at(text, at + 1))) return {};
  for (std::size_t i = 2; i < length; ++i) {
    if (!continuation(byte_at(text, at + i))) return {};
  }
  char32_t code = lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (byte_at(text, at + i) & 0x3Fu);
  return {code, length};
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
