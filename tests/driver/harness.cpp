/*
 * Forwards to the shared program runner with the executable fixed, so tests supply only directory,
 * input and options.
 */
#include "end_to_end/harness.h"

namespace e2e {

RunResult run_pluvo(const RunDirectory& directory, std::string_view input,
                    const RunOptions& options) {
  return support::run_program(PLUVO_EXECUTABLE, {}, directory.path(), input, options);
}

}  // namespace e2e
