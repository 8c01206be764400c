// Storage for a program's tables, asked of the record layer: granted whole,
// or the run ends with the allocation failure report.
#pragma once

#include <cstddef>
#include <cstdint>

namespace textio {

/// `count` zeroed elements of `size` bytes from calloc; free gives them back.
/// `bytes_held` is storage the caller already holds and keeps: the request is
/// judged together with it against what the system can still provide. When
/// it cannot be granted the run ends with "Error allocating count x size
/// bytes" at `statement_line`. A count of zero gives null.
void* zeroed_table_storage(std::size_t count, std::size_t size, std::uint64_t bytes_held,
                           int statement_line);

}  // namespace textio
