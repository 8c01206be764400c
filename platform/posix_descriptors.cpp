// Descriptor calls, error texts and the names of signals, for every system
// with POSIX descriptors: the POSIX layer and the browser layer (whose C
// library gives the same calls over the module's file system) share them.
// The browser's files held in memory answer first (held_files.h).
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "held_files.h"
#include "platform/platform.h"

namespace platform {

namespace {
// Keeps each request below 2 GiB, the most some kernels accept in one call.
constexpr std::size_t max_write_request = 2147479552;
}  // namespace

// The result is 0 once every byte is written, else an errno value. A capacity refusal comes before
// the first byte goes out, and the system's write is reached only when the held files do not
// answer.
int write_all(int descriptor, const unsigned char* data, std::size_t size) {
  if (const int refused = refuse_past_capacity(descriptor, size)) return refused;
  if (int error = 0; held::write(descriptor, data, size, error)) return error;
  while (size > 0) {
    std::size_t request = size < max_write_request ? size : max_write_request;
    ssize_t written = ::write(descriptor, data, request);
    if (written < 0) {
      // An interrupted call wrote nothing, so the same request is made again with data and size
      // untouched.
      if (errno == EINTR) continue;
      return errno;
    }
    // A short write is no error: with size 10 and 4 written, the next request starts 4 bytes on
    // and asks for 6.
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

// Makes one successful read, which may give fewer bytes than capacity. End of file and a failure
// both come back as 0, so the result alone cannot tell them apart.
std::size_t read_some(int descriptor, unsigned char* buffer, std::size_t capacity) {
  if (std::size_t got = 0; held::read(descriptor, buffer, capacity, got)) return got;
  for (;;) {
    ssize_t got = ::read(descriptor, buffer, capacity);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return 0;
  }
}

// Reads until the buffer is full, the file ends or a call fails. Bytes obtained before a failure
// are still returned, and error_number is written only on a system error, so the caller must clear
// it first. The descriptor's own position does not move.
std::size_t read_at(int descriptor, unsigned char* buffer, std::size_t capacity,
                    std::uint64_t offset, int& error_number) {
  std::size_t got = 0;
  if (held::read_at(descriptor, buffer, capacity, offset, got)) return got;
  while (got < capacity) {
    std::size_t request = capacity - got < max_write_request ? capacity - got : max_write_request;
    ssize_t count = ::pread(descriptor, buffer + got, request, static_cast<off_t>(offset + got));
    if (count < 0) {
      if (errno == EINTR) continue;
      error_number = errno;
      break;
    }
    // At end of file got stops growing, so without this exit the loop would never finish.
    if (count == 0) break;
    got += static_cast<std::size_t>(count);
  }
  return got;
}

int write_at(int descriptor, const unsigned char* data, std::size_t size, std::uint64_t offset) {
  while (size > 0) {
    std::size_t request = size < max_write_request ? size : max_write_request;
    ssize_t written = ::pwrite(descriptor, data, request, static_cast<off_t>(offset));
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += written;
    offset += static_cast<std::uint64_t>(written);
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

// The new position may not fit an int, so only its sign is used.
int move_to_end(int descriptor) { return ::lseek(descriptor, 0, SEEK_END) < 0 ? errno : 0; }

FileInfo query_file(int descriptor) {
  struct stat status;
  FileInfo info;
  if (::fstat(descriptor, &status) != 0) return info;
  info.known = true;
  info.regular = S_ISREG(status.st_mode);
  info.size = status.st_size;
  // Must follow the st_size line, which would otherwise overwrite a size put here for a held file.
  held::size(descriptor, info.size);
  return info;
}

namespace {
// Inode numbers repeat from one file system to another, so a file is told apart only by device and
// inode together.
FileIdentity identity_of(const struct stat& status) {
  FileIdentity identity;
  identity.known = true;
  identity.volume = static_cast<std::uint64_t>(status.st_dev);
  identity.file = static_cast<std::uint64_t>(status.st_ino);
  return identity;
}
}  // namespace

FileIdentity identify_descriptor(int descriptor) {
  struct stat status;
  if (::fstat(descriptor, &status) != 0) return {};
  return identity_of(status);
}

FileIdentity identify_name(const char* name) {
  struct stat status;
  // lstat does not follow a symbolic link: the identity is the link's own, and differs from that
  // of a descriptor opened through it.
  if (::lstat(name, &status) != 0) return {};
  return identity_of(status);
}

int open_file(const char* name, OpenMode mode, int& error_number) {
  // No mode asks for O_TRUNC, so an existing file keeps its length and bytes when opened.
  int flags = 0;
  switch (mode) {
    case OpenMode::read_write_create: flags = O_RDWR | O_CREAT; break;
    case OpenMode::read_only: flags = O_RDONLY; break;
    case OpenMode::write_only_create: flags = O_WRONLY | O_CREAT; break;
    case OpenMode::write_only_new: flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW; break;
    case OpenMode::read_write_new: flags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW; break;
    // With O_NONBLOCK, opening a FIFO does not wait for a writer. The flag stays on the
    // descriptor, so a later read that finds no data yet can fail with EAGAIN, which read_some
    // returns as 0.
    case OpenMode::read_only_at_once: flags = O_RDONLY | O_NONBLOCK; break;
  }
  for (;;) {
    int descriptor = ::open(name, flags | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
      // The access mode is a field, not separate bits, so it is masked before comparing: O_RDONLY
      // | O_NONBLOCK gives false, O_RDWR | O_CREAT gives true.
      held::opened(descriptor, (flags & O_ACCMODE) != O_RDONLY);
      return descriptor;
    }
    if (errno != EINTR) {
      error_number = errno;
      return -1;
    }
  }
}

bool set_length(int descriptor, std::int64_t length) {
  if (bool done = false; held::set_length(descriptor, length, done)) return done;
  for (;;) {
    if (::ftruncate(descriptor, static_cast<off_t>(length)) == 0) return true;
    if (errno != EINTR) return false;
  }
}

int close_descriptor(int descriptor) {
  // Told before the close, because the system may hand the same number to the next open as soon as
  // it is free.
  held::closing(descriptor);
  // Linux frees the descriptor even when close is interrupted: never again.
  if (::close(descriptor) == 0 || errno == EINTR) return 0;
  return errno;
}

int flush_to_device(int descriptor) {
  for (;;) {
    if (::fsync(descriptor) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

int remove_file(const char* path) {
  // Taken while the path still names the file; after unlink there is nothing left to look up. The
  // token is used only if the removal succeeds.
  const std::uint64_t token = held::before_removal(path);
  if (::unlink(path) != 0) return errno;
  held::removed(token);
  return 0;
}

// Duplicates to the lowest free number from 3 up, clear of the standard streams: descriptor 1
// becomes 3 if that is free. The old descriptor is closed even when this fails and returns -1, so
// the caller must not use it again.
int move_above_standard(int descriptor, int& error_number) {
  int moved = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 3);
  // errno is saved here because the close below may change it.
  if (moved < 0) error_number = errno;
  else held::moved(descriptor, moved);
  held::closing(descriptor);
  ::close(descriptor);
  return moved;
}

const char* error_text(int error_number) { return std::strerror(error_number); }

// Meaningful only straight after the failed call, before another library call can change errno.
int last_error() { return errno; }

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

void exit_process(int status) { std::exit(status); }

void abort_process() { std::abort(); }

}  // namespace platform
