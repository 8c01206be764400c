// Text put into an XML document: markup characters escaped, and bytes that
// are not UTF-8 or not allowed in XML (a file name may hold any) replaced.
#pragma once

#include <string>
#include <string_view>

namespace grafico {

/// `text` as character data or an attribute value: &, <, >, " and '
/// escaped; invalid UTF-8 and control characters become U+FFFD.
std::string xml_text(std::string_view text);

}  // namespace grafico
