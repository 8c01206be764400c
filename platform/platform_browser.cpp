// Browser layer, for the WebAssembly build run by a page or by node: the
// module's C library gives the POSIX descriptor calls over its own file system
// (memory in a page, the real one under node), so those come from
// posix_descriptors.cpp, and a page's files may keep their bytes in the
// module's memory (held_files.cpp). There are no signals to catch and no stack to walk,
// and memory is the module's own heap.
#include <emscripten/heap.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <limits>

#include "held_files.h"
#include "platform/platform.h"

namespace platform {

void set_binary_standard_output() {}  // the module's streams carry bytes as they are

// WebAssembly gives the program no view of its own call stack: the
// stack-trace block is its heading alone.
std::size_t capture_frames(void**, std::size_t) { return 0; }

bool frame_name(void*, char*, std::size_t) { return false; }

// A page has no signals; a trap in the module ends the run in its host.
void install_fatal_signal_handlers(SignalHandler) {}

void show_utf8_on_console() {}  // the page shows the messages as UTF-8 text

void ignore_write_failure_signals() {}

// A cancelled run ends its worker, and the module's memory file system with
// it: nothing is left to remove, and nothing to hold off.
void install_ending_signal_handlers(SignalHandler) {}
void hold_ending_signals() {}
bool ending_signal_waiting() { return false; }
void let_ending_signals_through() {}

// What the heap can still grow to, from its current end up to the module's
// maximum memory. The host may refuse to grow before that; the allocation
// itself then fails and is reported.
std::uint64_t obtainable_memory() {
  auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  std::uint64_t maximum = emscripten_get_heap_max();
  return maximum > end ? maximum - end : 0;
}

// The module is built without threads: it runs on its worker's one.
unsigned usable_processors() { return 1; }

// No handler is ever installed, so there is nothing to raise again.
void reraise_with_default_action(int) {}

namespace {
std::uint64_t file_capacity = std::numeric_limits<std::uint64_t>::max();
}  // namespace

void set_file_capacity(std::uint64_t bytes) { file_capacity = bytes; }

// A file stops at the capacity as at the end of a full device. The console
// streams cannot seek, and have none.
int refuse_past_capacity(int descriptor, std::size_t size) {
  if (file_capacity == std::numeric_limits<std::uint64_t>::max()) return 0;
  std::uint64_t position = 0;
  if (!held::position(descriptor, position)) {
    const off_t offset = ::lseek(descriptor, 0, SEEK_CUR);
    if (offset < 0) return 0;
    position = static_cast<std::uint64_t>(offset);
  }
  const std::uint64_t end = position + size;
  return end > file_capacity ? ENOSPC : 0;
}

// A page runs one storm at a time in a file system of its own.
int lock_folder(const char*, bool) { return -1; }
void unlock_folder(int) {}

}  // namespace platform
