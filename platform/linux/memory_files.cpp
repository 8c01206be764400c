// The memory left on Linux, from the files the kernel keeps: /proc's meminfo
// and the process's memory cgroups (version 1, version 2, or both), within
// the address-space limit.
#include "platform/memory_files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace platform {

namespace {
// The whole of a small file under one of the roots; none when it cannot be
// read. Files of /proc and of the cgroup mount report a size of 0, so the
// file is read to its end rather than sized first.
std::optional<std::string> small_file(const std::string& path) {
  int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  constexpr std::size_t most = 65536;
  std::string text;
  char piece[4096];
  bool failed = false;
  while (text.size() < most) {
    ssize_t got = ::read(descriptor, piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failed = true;
    if (got <= 0) break;
    text.append(piece, static_cast<std::size_t>(got));
  }
  ::close(descriptor);
  if (failed) return std::nullopt;
  return text;
}

// The value of a "Name:   1234 kB" line of meminfo, in bytes.
std::optional<std::uint64_t> meminfo_field(std::string_view text, std::string_view name) {
  while (!text.empty()) {
    std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(text.size(), line.size() + 1));
    if (line.substr(0, name.size()) != name) continue;
    line.remove_prefix(name.size());
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    std::uint64_t kilobytes = 0;
    auto [stop, error] = std::from_chars(line.data(), line.data() + line.size(), kilobytes);
    if (error != std::errc() || stop == line.data()) return std::nullopt;
    if (kilobytes > std::numeric_limits<std::uint64_t>::max() / 1024) return std::nullopt;
    return kilobytes * 1024;
  }
  return std::nullopt;
}

// Available memory plus free swap, where the system tells it.
std::optional<std::uint64_t> memory_and_swap_free(const std::string& proc_root) {
  std::optional<std::string> text = small_file(proc_root + "/meminfo");
  if (!text) return std::nullopt;
  std::optional<std::uint64_t> available = meminfo_field(*text, "MemAvailable:");
  std::optional<std::uint64_t> swap = meminfo_field(*text, "SwapFree:");
  if (!available) return std::nullopt;
  std::uint64_t free_swap = swap.value_or(0);
  if (free_swap > std::numeric_limits<std::uint64_t>::max() - *available)
    return std::numeric_limits<std::uint64_t>::max();
  return *available + free_swap;
}

// A cgroup file holding one count of bytes and its line feed; none for
// "max", for a missing file and for anything else.
std::optional<std::uint64_t> byte_count(const std::string& path) {
  std::optional<std::string> text = small_file(path);
  if (!text) return std::nullopt;
  std::string_view value = *text;
  while (!value.empty() && (value.back() == '\n' || value.back() == ' ')) value.remove_suffix(1);
  std::uint64_t bytes = 0;
  auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), bytes);
  if (error != std::errc() || stop != value.data() + value.size() || value.empty())
    return std::nullopt;
  return bytes;
}

// What one cgroup still allows: its limit less its usage (a usage that cannot
// be read counts as none). None where the cgroup sets no limit.
std::optional<std::uint64_t> cgroup_room(const std::string& directory, const char* limit_file,
                                         const char* usage_file) {
  std::optional<std::uint64_t> limit = byte_count(directory + "/" + limit_file);
  if (!limit) return std::nullopt;
  std::uint64_t usage = byte_count(directory + "/" + usage_file).value_or(0);
  return *limit > usage ? *limit - usage : 0;
}

// The smallest room of the cgroup at `path` and of each cgroup above it, up
// to the root of the mount: a parent's limit binds its children too.
std::optional<std::uint64_t> room_along(const std::string& mount, std::string_view path,
                                        const char* limit_file, const char* usage_file) {
  std::optional<std::uint64_t> smallest;
  for (;;) {
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    if (std::optional<std::uint64_t> room =
            cgroup_room(mount + std::string(path), limit_file, usage_file))
      smallest = std::min(smallest.value_or(*room), *room);
    if (path.empty()) return smallest;
    path = path.substr(0, path.rfind('/') + 1);
  }
}

// A cgroup path as the process's cgroup file gives it: absolute, with no
// step up that could leave the mount.
bool plain_cgroup_path(std::string_view path) {
  if (path.empty() || path.front() != '/') return false;
  for (std::size_t at = 0; (at = path.find("/..", at)) != std::string_view::npos; ++at) {
    std::size_t after = at + 3;
    if (after == path.size() || path[after] == '/') return false;
  }
  return true;
}

// Whether the comma-separated controller list names the memory controller.
bool names_memory(std::string_view controllers) {
  while (!controllers.empty()) {
    std::string_view name = controllers.substr(0, controllers.find(','));
    if (name == "memory") return true;
    controllers.remove_prefix(std::min(controllers.size(), name.size() + 1));
  }
  return false;
}

// The room left by the memory cgroups of this process: each line of the
// process's cgroup file is "id:controllers:path"; version 2 has the empty
// controller list (its hierarchy at the mount root, or beside version 1 under
// "unified"), version 1 names "memory" in the list (its hierarchy in the
// "memory" folder of the mount).
std::optional<std::uint64_t> cgroup_memory_room(const std::string& proc_root,
                                                const std::string& cgroup_root) {
  std::optional<std::string> text = small_file(proc_root + "/self/cgroup");
  if (!text) return std::nullopt;
  std::optional<std::uint64_t> smallest;
  auto take = [&smallest](std::optional<std::uint64_t> room) {
    if (room) smallest = std::min(smallest.value_or(*room), *room);
  };
  std::string_view lines = *text;
  while (!lines.empty()) {
    std::string_view line = lines.substr(0, lines.find('\n'));
    lines.remove_prefix(std::min(lines.size(), line.size() + 1));
    std::size_t first = line.find(':');
    std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
    if (second == std::string_view::npos) continue;
    std::string_view controllers = line.substr(first + 1, second - first - 1);
    std::string_view path = line.substr(second + 1);
    if (!plain_cgroup_path(path)) continue;
    if (controllers.empty()) {
      take(room_along(cgroup_root, path, "memory.max", "memory.current"));
      take(room_along(cgroup_root + "/unified", path, "memory.max", "memory.current"));
    } else if (names_memory(controllers)) {
      take(room_along(cgroup_root + "/memory", path, "memory.limit_in_bytes",
                      "memory.usage_in_bytes"));
    }
  }
  return smallest;
}
}  // namespace

std::uint64_t memory_left(const char* proc_root, const char* cgroup_root) {
  std::uint64_t left = std::numeric_limits<std::uint64_t>::max();
  if (std::optional<std::uint64_t> free_memory = memory_and_swap_free(proc_root))
    left = *free_memory;
  if (std::optional<std::uint64_t> room = cgroup_memory_room(proc_root, cgroup_root))
    left = std::min(left, *room);
  return left;
}

std::uint64_t obtainable_memory_under(const char* proc_root, const char* cgroup_root) {
  std::uint64_t obtainable = memory_left(proc_root, cgroup_root);
  struct rlimit limit;
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    obtainable = std::min<std::uint64_t>(obtainable, limit.rlim_cur);
  return obtainable;
}

std::uint64_t obtainable_memory() {
  // Overcommit grants far more than this and the run would be killed later,
  // while it fills the tables (in a container, by the cgroup's own killer,
  // without a word); without /proc there is no better figure.
  return obtainable_memory_under("/proc", "/sys/fs/cgroup");
}

}  // namespace platform
