// A command line handed in by the page as one string, an argument a line:
// ccall passes one string, and no argument of these programs holds a line
// break.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace web {

std::vector<std::string> arguments_of(std::string_view lines);

}  // namespace web
