// Bytes as base64 (RFC 4648's alphabet, padded with '='): the report's
// figure inline, as a data: URL that every reader of the report takes.
#pragma once

#include <string>
#include <string_view>

namespace grafico {

std::string base64(std::string_view bytes);

}  // namespace grafico
