/*
 * Tells each storm's rows through a SwmmSeries of its own and keeps its head and lines only when
 * both come out, so a refused storm changes nothing.
 */
#include "grafico/swmm_block.h"

#include <utility>

#include "grafico/swmm_series.h"

namespace grafico {

bool SwmmBlock::add(const SwmmLabels& labels, std::span<const Row> rows, const SwmmTotals& totals,
                    std::string& problem) {
  SwmmSeries series(labels, rows.size());
  std::string lines;
  for (const Row& row : rows) series.add(row, lines);
  SwmmStormHead head;
  if (!series.head(totals, head, problem)) return false;
  storms_.push_back(std::move(head));
  series_ += lines;
  return true;
}

}  // namespace grafico
