#include "grafico/markup_text.h"

namespace grafico {

namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t sequence_length(std::string_view text, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  std::size_t length;
  unsigned long code;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (byte(at + i) & 0x3Fu);
  }
  // Overlong forms, surrogates, beyond U+10FFFF, and the two non-characters
  // XML excludes.
  if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) ||
      (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF || code == 0xFFFE || code == 0xFFFF) {
    return 0;
  }
  return length;
}

enum class Apostrophe { escaped, kept };

// The entity of a markup character, or empty for any other.
std::string_view entity(char c, Apostrophe apostrophe) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return apostrophe == Apostrophe::escaped ? "&apos;" : "";
    default: return "";
  }
}

void put_character(std::string& out, char c, Apostrophe apostrophe) {
  std::string_view named = entity(c, apostrophe);
  if (named.empty()) {
    out += c;
  } else {
    out += named;
  }
}

// The controls a document shows as nothing or as damage (a form feed breaks
// the line in a word processor, an escape starts a terminal's sequence): C0
// but the tab, DEL, and C1 (C2 80 to C2 9F).
bool is_control(std::string_view text, std::size_t at, std::size_t length) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  if (length == 1) return (byte(0) < 0x20u && byte(0) != '\t') || byte(0) == 0x7Fu;
  return length == 2 && byte(0) == 0xC2u && byte(1) < 0xA0u;
}

// The one rule of both documents: markup characters escaped, the apostrophe
// as asked, and a control or a byte of malformed UTF-8 as U+FFFD, one for
// each of its bytes.
std::string markup_text(std::string_view text, Apostrophe apostrophe) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = sequence_length(text, i);
    if (length == 0 || is_control(text, i, length)) {
      std::size_t replaced = length == 0 ? 1 : length;
      for (std::size_t k = 0; k < replaced; ++k) out += replacement;
      i += replaced;
    } else if (length == 1) {
      put_character(out, text[i], apostrophe);
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

}  // namespace

std::string xml_text(std::string_view text) { return markup_text(text, Apostrophe::escaped); }

std::string html_text(std::string_view text) { return markup_text(text, Apostrophe::kept); }

}  // namespace grafico
