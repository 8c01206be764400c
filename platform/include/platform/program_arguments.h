// A program's command line as UTF-8 text on every platform, for any main:
// on Windows from the UTF-16 command line the system keeps (the narrow argv
// is in the ANSI code page, and an accent it lacks is lost), elsewhere the
// arguments as they came.
#pragma once

#include <string>
#include <vector>

namespace platform {

/// The arguments after the program's name.
std::vector<std::string> program_arguments(int argc, char** argv);

}  // namespace platform
