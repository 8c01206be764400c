// The reason of a failed file operation in Portuguese, for the one line the
// program prints.
#pragma once

#include <string>

namespace grafico {

/// Portuguese text for the common error numbers, the C library's text for
/// the rest.
std::string system_error_text(int error_number);

}  // namespace grafico
