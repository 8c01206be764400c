#include "grafico/markup_text.h"

#include "platform/utf8.h"

namespace grafico {

namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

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

// The one rule of both documents: markup characters escaped, the apostrophe
// as asked, and a control or a byte of malformed UTF-8 as U+FFFD, one for
// each of its bytes.
std::string markup_text(std::string_view text, Apostrophe apostrophe) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const ShownCharacter shown = shown_character_at(text, i);
    if (shown.replaced) {
      for (std::size_t k = 0; k < shown.length; ++k) out += replacement;
    } else if (shown.length == 1) {
      put_character(out, text[i], apostrophe);
    } else {
      out.append(text.substr(i, shown.length));
    }
    i += shown.length;
  }
  return out;
}

}  // namespace

ShownCharacter shown_character_at(std::string_view text, std::size_t at) {
  const platform::Utf8Sequence sequence = platform::utf8_sequence_at(text, at);
  const char32_t code = sequence.code;
  // XML excludes the two non-characters: their bytes are malformed here.
  if (sequence.length == 0 || code == 0xFFFE || code == 0xFFFF) return {0xFFFD, 1, true};
  // The controls a document shows as nothing or as damage (a form feed
  // breaks the line in a word processor, an escape starts a terminal's
  // sequence): C0 but the tab, DEL, and C1.
  if ((code < 0x20 && code != '\t') || (code >= 0x7F && code < 0xA0)) {
    return {0xFFFD, sequence.length, true};
  }
  return {code, sequence.length, false};
}

std::string xml_text(std::string_view text) { return markup_text(text, Apostrophe::escaped); }

std::string html_text(std::string_view text) { return markup_text(text, Apostrophe::kept); }

}  // namespace grafico
