// The study's summary as text for a terminal: one line a storm, the columns
// aligned, the numbers rounded as the report rounds them.
#pragma once

#include <string>
#include <vector>

#include "estudo/study.h"

namespace estudo {

/// The header and a line for each storm: return period, duration, design
/// intensity and depth, the largest interval's depth and its time.
std::string summary_text(const std::vector<StormLine>& summary);

}  // namespace estudo
