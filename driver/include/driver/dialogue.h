// The console dialogue, from the banner to the final read.
#pragma once

namespace driver {

/// Runs the whole dialogue once. Failures end the run inside the record
/// layer; returning means the dialogue reached its end.
void run_dialogue();

}  // namespace driver
