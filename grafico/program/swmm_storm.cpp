/*
 * Copies the summary's figures and those of the identity derived from it into the form the SWMM
 * block takes.
 */
#include "grafico/swmm_storm.h"

namespace grafico {

SwmmStorm swmm_storm(const StormSummary& summary, const std::string& hyetograph) {
  StormIdentity identity = storm_identity(summary);
  // Designated initialisers must keep the order of SwmmStorm's members. The last is a text, empty
  // when the table ends at its duration.
  return SwmmStorm{.hyetograph = hyetograph,
                   .rows = summary.rows,
                   .interval = summary.first_step_duration,
                   .duration = identity.duration,
                   .design_depth = identity.design_depth,
                   .table_sum = summary.total_depth,
                   .table_end = summary.last_time,
                   .off_duration = identity.off_duration ? totals_warning(summary) : ""};
}

}  // namespace grafico
