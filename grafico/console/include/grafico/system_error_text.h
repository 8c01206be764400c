// The reason of a failed file operation in Portuguese, for the one line the
// program prints: the C library's own texts are in the language of its
// locale, English in the "C" locale the program runs in.
#pragma once

#include <string>
#include <system_error>

namespace grafico {

/// Portuguese text for an error number of the C library; for one the table
/// does not know, "erro do sistema número N".
std::string system_error_text(int error_number);

/// The same for an error of the standard library's file operations, through
/// its portable condition (a Windows code becomes the matching errno one).
std::string system_error_text(const std::error_code& error);

}  // namespace grafico
