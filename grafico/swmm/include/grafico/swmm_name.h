// Names of SWMM objects: one token, compared without case. The engine splits
// a line at blanks (quotes do not help a name), takes ';' as the start of a
// comment, '[' at the start of a line as a section and '"' as a quote.
#pragma once

#include <string>
#include <string_view>

namespace grafico {

inline constexpr const char* default_swmm_name = "PLUVO";

/// `wanted` made a plain SWMM name: blanks, control bytes, ';' and '"'
/// become '_', as does a '[' at its start; an empty one is the default.
std::string plain_swmm_name(std::string_view wanted);

/// The rain gage of a series: its name and its interval ("PLUVO_5min",
/// "PLUVO_150s"), so that storms of different steps get different gages.
std::string gage_name(const std::string& series, long long interval_seconds);

}  // namespace grafico
