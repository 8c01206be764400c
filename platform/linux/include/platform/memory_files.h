// The memory left as Linux's files tell it, under roots given in place of
// /proc and of the cgroup mount, so that fixture trees can stand for them.
// Linux only: the portable interface is obtainable_memory() in platform.h.
#pragma once

#include <cstdint>

namespace platform {

/// The smallest of the available memory plus free swap (`proc_root`/meminfo)
/// and the room (limit less usage) of each memory cgroup that holds the
/// process (`proc_root`/self/cgroup), its parents included, under
/// `cgroup_root`. The largest value when none is known.
std::uint64_t memory_left(const char* proc_root, const char* cgroup_root);

/// memory_left, no more than the process's address-space limit: what
/// obtainable_memory() gives, read under these roots.
std::uint64_t obtainable_memory_under(const char* proc_root, const char* cgroup_root);

}  // namespace platform
