// The one way out of a failed run: every report is written here, the connected
// units are written out through the hook the unit table registers, and the
// process ends. Nothing else in the program exits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace textio {

/// Where an input/output statement failed, for the locus line of a report.
/// `filename` is null while the unit has no name yet (a failed open).
struct Locus {
  int line = 0;
  int unit = 0;
  const char* filename = nullptr;
};

/// Exit status of a run stopped by an input/output failure or a size overflow.
inline constexpr int exit_runtime_error = 2;
/// Exit status of a run stopped because storage could not be obtained.
inline constexpr int exit_storage_error = 1;

/// Input/output failure: locus line, prefixed message, stack-trace block, exit 2.
/// The message is written whole.
[[noreturn]] void io_failure(const Locus& locus, std::string_view message);

/// Input/output failure whose message is the platform's text for `error_number`.
[[noreturn]] void io_failure_errno(const Locus& locus, int error_number);

/// Run-time error with no locus line (the table size overflow), exit 2.
[[noreturn]] void runtime_failure(std::string_view message);

/// "In file 'pluvo', around line <statement_line>: Error allocating N bytes:
/// <text>", exit 1.
[[noreturn]] void allocation_failure(std::uint64_t bytes, int statement_line, int error_number);

/// Storage of the record layer not available: "Operating system error: <text>",
/// then `what` on its own line, exit 1.
[[noreturn]] void storage_failure(std::string_view what, int error_number);

/// Run by every report after its message and before its stack-trace block,
/// to write out whatever is still connected. A unit whose write-out fails
/// there is named in the same report (`write_out_failure`), so that no file
/// is left short without a word.
using WriteOutHook = void (*)();

/// Replaces the hook; until one is set, a report writes nothing out.
void set_write_out_hook(WriteOutHook hook);

/// Inside the write-out hook: a unit whose pending bytes could not be written
/// out adds its locus line and prefixed message to the report in progress.
void write_out_failure(const Locus& locus, std::string_view message);

}  // namespace textio
