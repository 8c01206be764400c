// Browser layer, for the WebAssembly build run by a page or by node: the
// module's C library gives the POSIX descriptor calls over its own file system
// (memory in a page, the real one under node). There are no signals to catch
// and no stack to walk, and memory is the module's own heap.
#include <emscripten/heap.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "textio/platform.h"

namespace textio::platform {

namespace {
// Keeps each request below 2 GiB, as the POSIX layer does.
constexpr std::size_t max_write_request = 2147479552;
}  // namespace

int write_all(int descriptor, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    std::size_t request = size < max_write_request ? size : max_write_request;
    ssize_t written = ::write(descriptor, data, request);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

std::size_t read_some(int descriptor, unsigned char* buffer, std::size_t capacity) {
  for (;;) {
    ssize_t got = ::read(descriptor, buffer, capacity);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return 0;
  }
}

FileInfo query_file(int descriptor) {
  struct stat status;
  FileInfo info;
  if (::fstat(descriptor, &status) != 0) return info;
  info.known = true;
  info.regular = S_ISREG(status.st_mode);
  info.size = status.st_size;
  return info;
}

int open_file(const char* name, OpenMode mode, int& error_number) {
  int flags = 0;
  switch (mode) {
    case OpenMode::read_write_create: flags = O_RDWR | O_CREAT; break;
    case OpenMode::read_only: flags = O_RDONLY; break;
    case OpenMode::write_only_create: flags = O_WRONLY | O_CREAT; break;
  }
  int descriptor = ::open(name, flags, 0666);
  if (descriptor < 0) error_number = errno;
  return descriptor;
}

bool set_length(int descriptor, std::int64_t length) {
  return ::ftruncate(descriptor, static_cast<off_t>(length)) == 0;
}

void close_descriptor(int descriptor) { ::close(descriptor); }

// The module opens 0, 1 and 2 before main and nothing closes them, so a file
// never lands there; the move is kept for the interface's sake.
int move_above_standard(int descriptor, int& error_number) {
  int moved = ::fcntl(descriptor, F_DUPFD, 3);
  if (moved < 0) error_number = errno;
  ::close(descriptor);
  return moved;
}

void set_binary_standard_output() {}  // the module's streams carry bytes as they are

const char* error_text(int error_number) { return std::strerror(error_number); }

int last_error() { return errno; }

// WebAssembly gives the program no view of its own call stack: the
// stack-trace block is its heading alone.
std::size_t capture_frames(void**, std::size_t) { return 0; }

bool frame_name(void*, char*, std::size_t) { return false; }

// A page has no signals; a trap in the module ends the run in its host.
void install_fatal_signal_handlers(SignalHandler) {}

void ignore_write_failure_signals() {}

// What the heap can still grow to, from its current end up to the module's
// maximum memory. The host may refuse to grow before that; the allocation
// itself then fails and is reported.
std::uint64_t obtainable_memory() {
  auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  std::uint64_t maximum = emscripten_get_heap_max();
  return maximum > end ? maximum - end : 0;
}

// No /proc and no cgroups inside a module: its own maximum is the bound.
std::uint64_t memory_left(const char*, const char*) {
  return std::numeric_limits<std::uint64_t>::max();
}

const char* signal_name(int signal_number) {
  switch (signal_number) {
    case SIGQUIT: return "SIGQUIT";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    case SIGFPE: return "SIGFPE";
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGSYS: return "SIGSYS";
    case SIGTRAP: return "SIGTRAP";
    default: return "UNKNOWN";
  }
}

const char* signal_description(int signal_number) {
  switch (signal_number) {
    case SIGQUIT: return "Terminal quit signal";
    case SIGILL: return "Illegal instruction";
    case SIGABRT: return "Process abort signal";
    case SIGFPE: return "Floating-point exception - erroneous arithmetic operation";
    case SIGSEGV: return "Segmentation fault - invalid memory reference";
    case SIGBUS: return "Access to an undefined portion of a memory object";
    case SIGSYS: return "Bad system call";
    case SIGTRAP: return "Trace/breakpoint trap";
    default: return "Unknown signal";
  }
}

// No handler is ever installed, so there is nothing to raise again.
void reraise_with_default_action(int) {}

void exit_process(int status) { std::exit(status); }

void abort_process() { std::abort(); }

}  // namespace textio::platform
