// Run-time failure reports. Each report is written unbuffered, piece by piece,
// to standard error, every line ending in a single line feed; the connected
// units are written out before its stack-trace block, then the process exits.
// A failure raised while a report is being written aborts instead.
#include "textio/error_report.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "platform/platform.h"

namespace textio {

namespace {

constexpr const char* runtime_error_prefix = "Runtime error: ";
constexpr const char* source_label = "pluvo";
constexpr std::size_t max_formatted_line = 511;
constexpr std::size_t max_frames = 64;

// The program has one thread, so a plain flag marks a report in progress.
bool report_in_progress = false;
WriteOutHook write_out_hook = nullptr;

void put(std::string_view text) {
  platform::write_all(platform::stderr_descriptor,
                      reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// MinGW names the archetype of the printf it links (its own, not Microsoft's).
#ifdef __MINGW_PRINTF_FORMAT
#define PLUVO_PRINTF_ARCHETYPE __MINGW_PRINTF_FORMAT
#else
#define PLUVO_PRINTF_ARCHETYPE printf
#endif

// One line formatted by the reporter itself, cut at 511 characters.
[[gnu::format(PLUVO_PRINTF_ARCHETYPE, 1, 2)]] void put_line(const char* format, ...) {
  char line[max_formatted_line + 1];
  va_list arguments;
  va_start(arguments, format);
  int length = std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  if (length < 0) length = 0;
  std::size_t shown = static_cast<std::size_t>(length);
  if (shown > max_formatted_line) shown = max_formatted_line;
  put({line, shown});
  put("\n");
}

void put_frames() {
  void* frames[max_frames];
  std::size_t count = platform::capture_frames(frames, max_frames);
  // Frame 0 of the walk is this function itself.
  for (std::size_t i = 1; i < count; ++i) {
    char name[max_formatted_line];
    if (!platform::frame_name(frames[i], name, sizeof name)) {
      name[0] = '?', name[1] = '?', name[2] = '?', name[3] = '\0';
    }
    put_line("#%zu  0x%" PRIxPTR " in %s", i - 1, reinterpret_cast<std::uintptr_t>(frames[i]),
             name);
  }
}

void begin_report() {
  if (report_in_progress) {
    put("\nProgram aborted. Backtrace:\n");
    put_frames();
    platform::abort_process();
  }
  report_in_progress = true;
}

// The units are written out before the stack-trace block, so that a file the
// write-out leaves short is named next to the failure that stopped the run.
[[noreturn]] void end_report(int status) {
  if (write_out_hook != nullptr) write_out_hook();
  put("\nError termination. Backtrace:\n");
  put_frames();
  platform::exit_process(status);
}

void put_locus(const Locus& locus) {
  if (locus.filename != nullptr) {
    put_line("At line %d of file %s (unit = %d, file = '%s')", locus.line, source_label, locus.unit,
             locus.filename);
  } else {
    put_line("At line %d of file %s (unit = %d)", locus.line, source_label, locus.unit);
  }
}

// The locus line, then the prefix and the operation's own message, whole.
void put_io_failure(const Locus& locus, std::string_view message) {
  put_locus(locus);
  put(runtime_error_prefix);
  put(message);
  put("\n");
}

}  // namespace

void io_failure(const Locus& locus, std::string_view message) {
  begin_report();
  put_io_failure(locus, message);
  end_report(exit_runtime_error);
}

void io_failure_errno(const Locus& locus, int error_number) {
  io_failure(locus, platform::error_text(error_number));
}

void runtime_failure(std::string_view message) {
  begin_report();
  put_line("%s%.*s", runtime_error_prefix, static_cast<int>(message.size()), message.data());
  end_report(exit_runtime_error);
}

void allocation_failure(std::uint64_t bytes, int statement_line, int error_number) {
  begin_report();
  put_line("In file '%s', around line %d: Error allocating %" PRIu64 " bytes: %s", source_label,
           statement_line, bytes, platform::error_text(error_number));
  end_report(exit_storage_error);
}

void storage_failure(std::string_view what, int error_number) {
  begin_report();
  put_line("Operating system error: %s", platform::error_text(error_number));
  put_line("%.*s", static_cast<int>(what.size()), what.data());
  end_report(exit_storage_error);
}

void set_write_out_hook(WriteOutHook hook) { write_out_hook = hook; }

void write_out_failure(const Locus& locus, std::string_view message) {
  put_io_failure(locus, message);
}

}  // namespace textio
