#include "textio/fatal_signals.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/platform.h"

namespace textio {

namespace {

constexpr std::size_t max_frames = 64;

void put(const char* text) {
  platform::write_all(platform::stderr_descriptor, reinterpret_cast<const unsigned char*>(text),
                      std::strlen(text));
}

// Formats without the C library's formatted output, which a handler may not use.
char* put_decimal(char* cursor, std::size_t value) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) *cursor++ = digits[--count];
  return cursor;
}

char* put_hex(char* cursor, std::uintptr_t value) {
  char digits[2 * sizeof value];
  int count = 0;
  do {
    digits[count++] = "0123456789abcdef"[value & 0xF];
    value >>= 4;
  } while (value != 0);
  while (count > 0) *cursor++ = digits[--count];
  return cursor;
}

void on_fatal_signal(int signal_number) {
  put("\nProgram received signal ");
  put(platform::signal_name(signal_number));
  put(": ");
  put(platform::signal_description(signal_number));
  put(".\n\nBacktrace for this error:\n");

  void* frames[max_frames];
  std::size_t count = platform::capture_frames(frames, max_frames);
  for (std::size_t i = 0; i < count; ++i) {
    char line[64];
    char* cursor = line;
    *cursor++ = '#';
    cursor = put_decimal(cursor, i);
    std::memcpy(cursor, "  0x", 4);
    cursor = put_hex(cursor + 4, reinterpret_cast<std::uintptr_t>(frames[i]));
    *cursor++ = '\n';
    platform::write_all(platform::stderr_descriptor, reinterpret_cast<unsigned char*>(line),
                        static_cast<std::size_t>(cursor - line));
  }
  platform::reraise_with_default_action(signal_number);
}

}  // namespace

void install_fatal_signal_reports() {
  platform::install_fatal_signal_handlers(on_fatal_signal);
  // A console or error stream whose reader has gone, or a file-size limit,
  // then fails like any other write: the run gets its report and still writes
  // out the result files, instead of being killed in the middle.
  platform::ignore_write_failure_signals();
}

}  // namespace textio
