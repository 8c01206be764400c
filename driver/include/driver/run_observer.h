// What a host of the program may hear of a run as it goes (the page shows the
// run's numbers, its rows and its progress); the console program hears none.
#pragma once

#include "hydrology/idf.h"
#include "storm/huff_tables.h"
#include "storm/result_files.h"

namespace driver {

struct RunObserver {
  void (*design_rainfall)(const hydrology::DesignRainfall& rainfall) = nullptr;
  storm::RowsWritten rows_written = nullptr;
  /// Both files are written and closed; the tables live until the run ends.
  void (*files_written)(const storm::HuffTables& tables) = nullptr;
};

/// The observer of the runs that follow; a copy is kept.
void observe_runs(const RunObserver& observer);

}  // namespace driver
