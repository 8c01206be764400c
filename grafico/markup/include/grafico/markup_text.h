// Text put into a markup document, the one place that escapes it: the
// figure's XML and the report's HTML. Both escape the markup characters;
// XML also refuses bytes it cannot hold (a file name may hold any), where
// the report's HTML keeps every byte its texts came with.
#pragma once

#include <string>
#include <string_view>

namespace grafico {

/// `text` as XML character data or an attribute value: &, <, >, " and '
/// escaped; invalid UTF-8 and control characters (the tab excepted) become
/// U+FFFD.
std::string xml_text(std::string_view text);

/// `text` as HTML content or a double-quoted attribute value: &, <, > and "
/// escaped, every other byte as it is.
std::string html_text(std::string_view text);

}  // namespace grafico
