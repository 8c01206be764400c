// The native program: options, the study in memory, its outputs put in
// place together in the output folder.
#pragma once

#include <string>
#include <vector>

namespace estudo {

inline constexpr int exit_success = 0;
inline constexpr int exit_not_written = 1;  // a storm cannot be made, or an output not written
inline constexpr int exit_usage = 2;

/// Runs with the arguments after the program name; returns the exit status.
/// Messages go to standard error, one line each, help and version to
/// standard output.
int run_program(const std::vector<std::string>& arguments);

}  // namespace estudo
