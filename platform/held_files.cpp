// Files whose bytes live in the module's own memory. The module's file
// system keeps each one's name, as an empty file there, so that opening,
// renaming, linking, listing and removing stay the file system's; the bytes
// belong to the file (its inode), not to a name, and follow it through a
// rename. A write is a copy into a growing buffer, with no call out of the
// module, and the worker reads the bytes where they are.
#include "held_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <unordered_map>

#include "platform/platform.h"

namespace platform {

namespace {

// The most bytes one held file keeps (limit_held_file); beyond the module's
// memory, realloc says no first.
std::uint64_t largest_held = std::numeric_limits<std::uint64_t>::max();

class Bytes {
 public:
  Bytes() = default;
  Bytes(const Bytes&) = delete;
  Bytes& operator=(const Bytes&) = delete;
  ~Bytes() { std::free(data_); }

  unsigned char* data() { return data_; }
  std::size_t size() const { return size_; }

  // Room for `wanted` bytes, growing by half again at least so that a file
  // written piece by piece is copied a few times, not once a piece. False
  // when the memory cannot be had: the device is full.
  bool reserve(std::size_t wanted) {
    if (wanted <= capacity_) return true;
    if (wanted > largest_held) return false;
    std::size_t larger = capacity_ + capacity_ / 2;
    if (larger < wanted) larger = wanted;
    if (larger > largest_held) larger = wanted;
    void* grown = std::realloc(data_, larger);
    if (grown == nullptr && larger > wanted) {
      larger = wanted;
      grown = std::realloc(data_, larger);
    }
    if (grown == nullptr) return false;
    data_ = static_cast<unsigned char*>(grown);
    capacity_ = larger;
    return true;
  }

  // Zeros from the end to `length`, as a file's hole reads.
  bool resize(std::size_t length) {
    if (!reserve(length)) return false;
    if (length > size_) std::memset(data_ + size_, 0, length - size_);
    size_ = length;
    return true;
  }

  // Only a hole before the bytes written is zeroed: they are copied once.
  bool write(std::size_t offset, const unsigned char* bytes, std::size_t count) {
    if (count > std::numeric_limits<std::size_t>::max() - offset) return false;
    const std::size_t end = offset + count;
    if (end > size_) {
      if (!reserve(end)) return false;
      if (offset > size_) std::memset(data_ + size_, 0, offset - size_);
      size_ = end;
    }
    std::memcpy(data_ + offset, bytes, count);
    return true;
  }

 private:
  unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

struct OpenFile {
  std::shared_ptr<Bytes> bytes;
  std::uint64_t position = 0;
};

bool keeping = false;

// The module's state lives as long as the module: never destroyed, so that a
// call after a program's end still finds its files.
std::unordered_map<std::uint64_t, std::shared_ptr<Bytes>>& by_file() {
  static auto* files = new std::unordered_map<std::uint64_t, std::shared_ptr<Bytes>>;
  return *files;
}
std::unordered_map<int, OpenFile>& by_descriptor() {
  static auto* open = new std::unordered_map<int, OpenFile>;
  return *open;
}

OpenFile* open_file_of(int descriptor) {
  auto found = by_descriptor().find(descriptor);
  return found == by_descriptor().end() ? nullptr : &found->second;
}

std::shared_ptr<Bytes> bytes_named(const char* name) {
  struct stat status;
  if (::stat(name, &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
  auto found = by_file().find(static_cast<std::uint64_t>(status.st_ino));
  return found == by_file().end() ? nullptr : found->second;
}

// Puts a held file's bytes into the file system's file of the same inode,
// which every descriptor of it then reaches there, and frees them. Returns 0,
// or the error number of the file system's writes.
int let_go(int descriptor) {
  OpenFile* file = open_file_of(descriptor);
  const std::shared_ptr<Bytes> bytes = file->bytes;
  const std::uint64_t position = file->position;
  constexpr std::size_t piece = std::size_t{1} << 30;
  for (std::size_t done = 0; done < bytes->size();) {
    const std::size_t count = bytes->size() - done < piece ? bytes->size() - done : piece;
    const ssize_t written =
        ::pwrite(descriptor, bytes->data() + done, count, static_cast<off_t>(done));
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(written);
  }
  if (::lseek(descriptor, static_cast<off_t>(position), SEEK_SET) < 0) return errno;
  for (auto open = by_descriptor().begin(); open != by_descriptor().end();) {
    open = open->second.bytes == bytes ? by_descriptor().erase(open) : std::next(open);
  }
  for (auto held = by_file().begin(); held != by_file().end();) {
    held = held->second == bytes ? by_file().erase(held) : std::next(held);
  }
  return 0;
}

}  // namespace

namespace held {

void opened(int descriptor, bool writing) {
  struct stat status;
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return;
  const auto file = static_cast<std::uint64_t>(status.st_ino);
  auto found = by_file().find(file);
  if (found != by_file().end()) {
    by_descriptor()[descriptor] = OpenFile{found->second, 0};
  } else if (keeping && writing && status.st_size == 0) {
    auto bytes = std::make_shared<Bytes>();
    by_file()[file] = bytes;
    by_descriptor()[descriptor] = OpenFile{bytes, 0};
  }
}

void closing(int descriptor) { by_descriptor().erase(descriptor); }

void moved(int from, int to) {
  auto found = by_descriptor().find(from);
  if (found == by_descriptor().end()) return;
  OpenFile file = found->second;
  by_descriptor().erase(found);
  by_descriptor()[to] = file;
}

bool write(int descriptor, const unsigned char* data, std::size_t size, int& error) {
  OpenFile* file = open_file_of(descriptor);
  if (file == nullptr) return false;
  if (file->position <= std::numeric_limits<std::size_t>::max() &&
      file->bytes->write(static_cast<std::size_t>(file->position), data, size)) {
    file->position += size;
    error = 0;
    return true;
  }
  // The module's memory is full: the file goes on in the file system, whose
  // memory is the browser's, as if it had never been held.
  error = let_go(descriptor);
  return error != 0;
}

bool read_at(int descriptor, unsigned char* buffer, std::size_t capacity, std::uint64_t offset,
             std::size_t& got) {
  OpenFile* file = open_file_of(descriptor);
  if (file == nullptr) return false;
  const std::size_t size = file->bytes->size();
  got = 0;
  if (offset < size) {
    got = size - static_cast<std::size_t>(offset) < capacity
              ? size - static_cast<std::size_t>(offset)
              : capacity;
    std::memcpy(buffer, file->bytes->data() + offset, got);
  }
  return true;
}

bool read(int descriptor, unsigned char* buffer, std::size_t capacity, std::size_t& got) {
  OpenFile* file = open_file_of(descriptor);
  if (file == nullptr) return false;
  read_at(descriptor, buffer, capacity, file->position, got);
  file->position += got;
  return true;
}

bool size(int descriptor, std::int64_t& bytes) {
  OpenFile* file = open_file_of(descriptor);
  if (file == nullptr) return false;
  bytes = static_cast<std::int64_t>(file->bytes->size());
  return true;
}

bool position(int descriptor, std::uint64_t& offset) {
  OpenFile* file = open_file_of(descriptor);
  if (file == nullptr) return false;
  offset = file->position;
  return true;
}

bool set_length(int descriptor, std::int64_t length, bool& done) {
  OpenFile* file = open_file_of(descriptor);
  if (file == nullptr) return false;
  done = length >= 0 &&
         static_cast<std::uint64_t>(length) <= std::numeric_limits<std::size_t>::max() &&
         file->bytes->resize(static_cast<std::size_t>(length));
  return true;
}

bool reserve(int descriptor, std::uint64_t bytes, bool& done) {
  OpenFile* file = open_file_of(descriptor);
  if (file == nullptr) return false;
  done = bytes <= std::numeric_limits<std::size_t>::max() &&
         file->bytes->reserve(static_cast<std::size_t>(bytes));
  return true;
}

// The inode plus one, when the name is the file's last and its bytes are
// held; else 0.
std::uint64_t before_removal(const char* name) {
  struct stat status;
  if (::lstat(name, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1) return 0;
  const auto file = static_cast<std::uint64_t>(status.st_ino);
  return by_file().count(file) != 0 ? file + 1 : 0;
}

// Descriptors still open keep the bytes until they close.
void removed(std::uint64_t token) {
  if (token != 0) by_file().erase(token - 1);
}

}  // namespace held

void keep_files_in_memory() { keeping = true; }

void limit_held_file(std::uint64_t bytes) { largest_held = bytes; }

bool reserve_held_file(int descriptor, std::uint64_t bytes) {
  bool done = false;
  return held::reserve(descriptor, bytes, done) && done;
}

HeldBytes held_bytes(const char* name) {
  std::shared_ptr<Bytes> bytes = bytes_named(name);
  if (bytes == nullptr) return {};
  return {bytes->data(), bytes->size(), true};
}

unsigned char* hold_file(const char* name, std::uint64_t size) {
  if (size > std::numeric_limits<std::size_t>::max()) return nullptr;
  const bool was_keeping = keeping;
  keeping = true;
  int error = 0;
  const int descriptor = open_file(name, OpenMode::write_only_create, error);
  keeping = was_keeping;
  if (descriptor < 0) return nullptr;
  OpenFile* file = open_file_of(descriptor);
  std::shared_ptr<Bytes> bytes = file == nullptr ? nullptr : file->bytes;
  const bool done = bytes != nullptr && bytes->resize(static_cast<std::size_t>(size));
  close_descriptor(descriptor);
  return done ? bytes->data() : nullptr;
}

}  // namespace platform
