/*
 * Takes the design duration and depth from the storm's identity, but the sum and last time from
 * the summary, so the pairs can differ.
 */
#include "grafico/swmm_storm.h"

namespace grafico {

SwmmTotals swmm_totals(const StormSummary& summary) {
  StormIdentity identity = storm_identity(summary);
  return SwmmTotals{.duration = identity.duration,
                    .design_depth = identity.design_depth,
                    .table_sum = summary.total_depth,
                    .table_end = summary.last_time,
                    .off_duration = identity.off_duration ? totals_warning(summary) : ""};
}

}  // namespace grafico
