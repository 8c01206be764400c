/*
 * Cuts text at line breaks into owning strings.
 */
#include "argument_lines.h"

namespace web {

std::vector<std::string> arguments_of(std::string_view lines) {
  std::vector<std::string> arguments;
  while (!lines.empty()) {
    std::size_t end = lines.find('\n');
    arguments.emplace_back(lines.substr(0, end));
    if (end == std::string_view::npos) break;
    // An empty line gives an empty argument, but a final break adds none.
    lines.remove_prefix(end + 1);
  }
  return arguments;
}

}  // namespace web
