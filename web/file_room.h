// The room a run's files take in the module's memory file system: how much a
// file may hold, and each table file's whole length given at once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace web {

/// A file of this run may hold at most `capacity` bytes (0: what a worker can
/// hand to its page), here and in the platform layer's writes.
void limit_file_capacity(std::uint64_t capacity);

/// Gives the table file `name` the length of its `rows` records now, when it
/// is shorter.
void make_room_for_rows(const char* name, std::size_t rows);

}  // namespace web
