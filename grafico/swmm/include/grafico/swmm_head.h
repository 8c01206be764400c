// The head of a block that pastes at the end of a SWMM model's .inp as it
// is: ";;" lines that say which storm it is and how to use it, each storm's
// rain gage in [RAINGAGES], and the head of [TIMESERIES], whose rows follow.
// A gage reads VOLUME, the depth of each interval (mm under SI flow units),
// at an interval equal to the table's step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "grafico/swmm_storm.h"

namespace grafico {

/// One storm's part of the head.
struct SwmmStormHead {
  std::string comments;  // its ";;" lines
  std::string gage;      // the gage's name
  std::string series;    // the series' name
  std::string interval;  // the gage's interval, "0:05" or "0:02:30"
};

/// How a storm's table steps: its interval, as the table tells it and in
/// whole seconds, and its rows.
struct SwmmSteps {
  double interval = 0;  // minutes
  std::int64_t seconds = 0;
  std::uint64_t rows = 0;
};

/// The storm's comments and gage.
SwmmStormHead swmm_storm_head(const SwmmLabels& labels, const SwmmTotals& totals,
                              const SwmmSteps& steps);

/// The head of a block of `storms`, whose series follow in their order:
/// every storm's comments, then [RAINGAGES] with every gage and the head of
/// [TIMESERIES].
std::string swmm_block_head(std::span<const SwmmStormHead> storms);

/// The width of the names' column: the name and two blanks, at least 16.
std::size_t swmm_name_width(const std::string& name);

/// The end of every line of the block.
inline constexpr const char* swmm_line_end = "\r\n";

}  // namespace grafico
