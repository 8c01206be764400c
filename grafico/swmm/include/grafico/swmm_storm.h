// What the SWMM block says of a storm beyond its rows: the names it goes by,
// and the whole table's totals, known once the last row is in.
#pragma once

#include <string>

#include "grafico/storm_summary.h"

namespace grafico {

struct SwmmLabels {
  std::string hyetograph;  // the table's file, for messages
  std::string series;      // the series' name, already a plain SWMM name
  /// The program that writes the block, and its version: "pluvo-grafico 1.0.0".
  std::string writer;
  /// What the caller knows of the storm beyond its table (a study: the
  /// place, the return period, the pattern), a comment line of its own;
  /// empty for a bare table.
  std::string identity = {};
};

struct SwmmTotals {
  double duration = 0;      // minutes
  double design_depth = 0;  // mm
  double table_sum = 0;     // the depths of the table's rows added up in order
  double table_end = 0;     // the time of its last row
  /// When the interval does not divide the duration: the sentence that says
  /// so, with both totals; empty otherwise.
  std::string off_duration;
};

/// The totals the summary of the whole table gives, its design values the
/// summary's own.
SwmmTotals swmm_totals(const StormSummary& summary);

}  // namespace grafico
