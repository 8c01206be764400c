// Text put into a markup document, the one place that escapes it: the
// figure's XML and the report's HTML. Both escape the markup characters and
// pass no control character and no malformed UTF-8 (a file name or a title
// may hold any byte): the same bytes become U+FFFD in both.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace grafico {

/// A character as both documents show it: its code point and the bytes of
/// the text it takes. A control character (C0 but the tab, DEL and C1) and
/// a byte of malformed UTF-8 (or of U+FFFE and U+FFFF) are `replaced`:
/// U+FFFD is shown once for each of the `length` bytes.
struct ShownCharacter {
  char32_t code;
  std::size_t length;
  bool replaced;
};

/// The character that starts at byte `at` of `text`.
ShownCharacter shown_character_at(std::string_view text, std::size_t at);

/// `text` as XML character data or an attribute value: &, <, >, " and '
/// escaped; each byte of malformed UTF-8 (and of the non-characters U+FFFE
/// and U+FFFF, which XML excludes) and each control character (C0 but the
/// tab, DEL and C1) become U+FFFD, one for each byte.
std::string xml_text(std::string_view text);

/// `text` as HTML content or a double-quoted attribute value: the same, but
/// the apostrophe is kept (the report's attributes are in double quotes).
std::string html_text(std::string_view text);

}  // namespace grafico
