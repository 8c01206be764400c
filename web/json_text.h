// The module's answers to the page are JSON text: its numbers, its strings
// and the buffer an answer is handed over in.
#pragma once

#include <string>
#include <string_view>

namespace web {

/// A double as a JSON number with the fewest digits that read back to it;
/// NaN and the infinities, which JSON lacks, as the strings of JavaScript's
/// Number().
void append_number(std::string& out, double value);

/// A real as the files and the console write it (the real field), as a
/// string without the blanks around it.
void append_real_field(std::string& out, double value);

/// A string, quotes, backslashes and control characters escaped; its other
/// bytes (UTF-8) as they are.
void append_string(std::string& out, std::string_view text);

/// The answer of the page's last call, kept until the next one.
const char* hand_over(std::string text);

}  // namespace web
