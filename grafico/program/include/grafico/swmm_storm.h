// What the SWMM block is told of the storm, from the run's summary: the one
// place where the two rooms meet, for the program and the figure fuzzer.
#pragma once

#include <string>

#include "grafico/storm_summary.h"
#include "grafico/swmm_block.h"

namespace grafico {

/// The storm of `summary`, read from the hyetograph file `hyetograph`.
SwmmStorm swmm_storm(const StormSummary& summary, const std::string& hyetograph);

}  // namespace grafico
