// The room a run's files take in the module's memory: how much a file may
// hold, and each table file's whole length made room for at once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace web {

/// A file of this run may hold at most `capacity` bytes (0: what a worker can
/// hand to its page), here and in the platform layer's writes.
void limit_file_capacity(std::uint64_t capacity);

/// Makes room for the table file `name` to hold its `rows` records now: a
/// held file's buffer, else the file's length when it is shorter.
void make_room_for_rows(const char* name, std::size_t rows);

/// No bound on a file's length from now on: the bound of a run was for
/// pluvo's tables, and pluvo-grafico's results in the same instance follow.
void lift_file_capacity();

}  // namespace web
