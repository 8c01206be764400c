// A SWMM block of one storm or several, made in memory from whole tables:
// every storm's comments, then one [RAINGAGES] with every gage and one
// [TIMESERIES] with every series, in the storms' order. Storms of different
// steps get gages of their own.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "grafico/record_parser.h"
#include "grafico/swmm_head.h"
#include "grafico/swmm_storm.h"

namespace grafico {

class SwmmBlock {
 public:
  /// The storm of the table `rows`, told under `labels`, with the whole
  /// table's `totals`. False with the reason in `problem` when it cannot be
  /// told.
  bool add(const SwmmLabels& labels, std::span<const Row> rows, const SwmmTotals& totals,
           std::string& problem);

  /// The block of the storms added.
  std::string text() const { return swmm_block_head(storms_) + series_; }

 private:
  std::vector<SwmmStormHead> storms_;
  std::string series_;
};

}  // namespace grafico
