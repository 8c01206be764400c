// POSIX layer: descriptors, files, error texts, signals and the stack walker.
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include "textio/platform.h"

namespace textio::platform {

namespace {
// Keeps each request below 2 GiB, the most some kernels accept in one call.
constexpr std::size_t max_write_request = 2147479552;

// signal_name and signal_description have a case for each signal listed here; one added without
// them would be reported as UNKNOWN.
constexpr int fatal_signals[] = {SIGQUIT, SIGILL, SIGABRT, SIGFPE,
                                 SIGSEGV, SIGBUS, SIGSYS, SIGTRAP};

// The value of a "Name:   1234 kB" line of /proc/meminfo, in bytes.
std::optional<std::uint64_t> meminfo_field(std::string_view text, std::string_view name) {
  while (!text.empty()) {
    std::string_view line = text.substr(0, text.find('\n'));
    // The extra one drops the line feed. The minimum covers a last line that has none, where the
    // prefix would be longer than the text.
    text.remove_prefix(std::min(text.size(), line.size() + 1));
    if (line.substr(0, name.size()) != name) continue;
    line.remove_prefix(name.size());
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    std::uint64_t kilobytes = 0;
    auto [stop, error] = std::from_chars(line.data(), line.data() + line.size(), kilobytes);
    // A field without digits, or a number too large for 64 bits, counts as not told.
    if (error != std::errc() || stop == line.data()) return std::nullopt;
    // The unit behind the number is left unread and taken as 1024 bytes: 2048 kB gives 2097152.
    return kilobytes * 1024;
  }
  return std::nullopt;
}

// Available memory plus free swap, where the system tells it.
std::optional<std::uint64_t> memory_and_swap_free() {
  int descriptor = ::open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  char text[8192];
  std::size_t length = 0;
  for (;;) {
    // One read may bring only part of the file, so reading goes on to its end, an error or a full
    // buffer. What was read by then is still searched.
    ssize_t got = ::read(descriptor, text + length, sizeof text - length);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    length += static_cast<std::size_t>(got);
    if (length == sizeof text) break;
  }
  ::close(descriptor);
  std::string_view view(text, length);
  std::optional<std::uint64_t> available = meminfo_field(view, "MemAvailable:");
  std::optional<std::uint64_t> swap = meminfo_field(view, "SwapFree:");
  // MemAvailable is required, while a missing SwapFree merely counts as zero.
  if (!available) return std::nullopt;
  return *available + swap.value_or(0);
}
}  // namespace

// Returns 0 once all bytes are written, else the errno of the failing call. A short write just
// moves the start forward: 3000000000 bytes go out as 2147479552 and then, if that was taken
// whole, 852520448.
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

// Gives 0 at the end of the file and on an error alike, so the result alone does not tell them
// apart.
std::size_t read_some(int descriptor, unsigned char* buffer, std::size_t capacity) {
  for (;;) {
    ssize_t got = ::read(descriptor, buffer, capacity);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return 0;
  }
}

// The members regular and size are filled in only when fstat succeeds, which known records.
FileInfo query_file(int descriptor) {
  struct stat status;
  FileInfo info;
  if (::fstat(descriptor, &status) != 0) return info;
  info.known = true;
  info.regular = S_ISREG(status.st_mode);
  info.size = status.st_size;
  return info;
}

// No mode truncates: an existing file keeps its old content until it is overwritten or cut with
// set_length. error_number is set only when -1 is returned.
int open_file(const char* name, OpenMode mode, int& error_number) {
  int flags = 0;
  switch (mode) {
    case OpenMode::read_write_create: flags = O_RDWR | O_CREAT; break;
    case OpenMode::read_only: flags = O_RDONLY; break;
    case OpenMode::write_only_create: flags = O_WRONLY | O_CREAT; break;
  }
  for (;;) {
    // O_CLOEXEC keeps the descriptor out of programs started by exec; the process's umask narrows
    // the 0666.
    int descriptor = ::open(name, flags | O_CLOEXEC, 0666);
    if (descriptor >= 0) return descriptor;
    if (errno != EINTR) {
      error_number = errno;
      return -1;
    }
  }
}

bool set_length(int descriptor, std::int64_t length) {
  for (;;) {
    if (::ftruncate(descriptor, static_cast<off_t>(length)) == 0) return true;
    if (errno != EINTR) return false;
  }
}

void close_descriptor(int descriptor) { ::close(descriptor); }

// Takes the lowest free descriptor from 3 up, so 1 becomes 3 if that is free. The old descriptor
// is closed even when the duplication fails, which leaves the caller with neither.
int move_above_standard(int descriptor, int& error_number) {
  int moved = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 3);
  // Saved before the close, which could overwrite errno.
  if (moved < 0) error_number = errno;
  ::close(descriptor);
  return moved;
}

void set_binary_standard_output() {}  // POSIX streams have one mode only

// The text may be overwritten by a later strerror call, so it has to be used or copied before
// then.
const char* error_text(int error_number) { return std::strerror(error_number); }

int last_error() { return errno; }

std::size_t capture_frames(void** frames, std::size_t capacity) {
  int found = ::backtrace(frames, static_cast<int>(capacity));
  return found > 0 ? static_cast<std::size_t>(found) : 0;
}

bool frame_name(void* address, char* name, std::size_t capacity) {
  Dl_info info;
  if (capacity == 0 || ::dladdr(address, &info) == 0 || info.dli_sname == nullptr)
    return false;
  int status = 0;
  char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
  // Names that are not mangled C++ names, such as main, fail to demangle and are shown as they
  // stand.
  const char* shown = status == 0 && demangled != nullptr ? demangled : info.dli_sname;
  std::strncpy(name, shown, capacity - 1);
  // strncpy writes no terminator when the name fills the space, so a long name is cut and ended
  // here.
  name[capacity - 1] = '\0';
  // Freed only after the copy, since shown may point into this block; a null pointer is allowed.
  std::free(demangled);
  return true;
}

// SA_RESETHAND restores the default action as the handler is entered, so the same fault inside it
// ends the process instead of calling it again. SA_NODEFER leaves the signal unblocked there, so
// raising it again takes effect at once.
void install_fatal_signal_handlers(SignalHandler handler) {
  // The first walk loads the unwinder, so the handler itself never has to.
  void* warm_up[1];
  ::backtrace(warm_up, 1);
  for (int signal_number : fatal_signals) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // The flags are unsigned constants for a signed field.
    action.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
    ::sigaction(signal_number, &action, nullptr);
  }
}

// With both signals ignored, a write to a closed pipe or past the file size limit fails with an
// errno that write_all returns, instead of killing the process.
void ignore_write_failure_signals() {
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
}

std::uint64_t obtainable_memory() {
  // The largest value stands for no known bound, and each figure found can only lower it: 6 GiB
  // free under a 4 GiB address-space limit gives 4 GiB.
  std::uint64_t obtainable = std::numeric_limits<std::uint64_t>::max();
  // Overcommit grants far more than this and the run would be killed later,
  // while it fills the tables; without /proc there is no better figure.
  if (std::optional<std::uint64_t> free_memory = memory_and_swap_free())
    obtainable = *free_memory;
  struct rlimit limit;
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    obtainable = std::min<std::uint64_t>(obtainable, limit.rlim_cur);
  return obtainable;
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

// The default action is set first, or a handler still installed would be called again. Ending by
// the signal lets the parent process see which one it was.
void reraise_with_default_action(int signal_number) {
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

void exit_process(int status) { std::exit(status); }

// Unlike exit_process, this runs no exit handlers or static destructors.
void abort_process() { std::abort(); }

}  // namespace textio::platform
