#include "textio/table_storage.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "platform/platform.h"
#include "textio/error_report.h"

namespace textio {

// Where the system grants any request and kills the process later, while it
// fills the memory, a request beyond what it can provide is reported here
// instead, before anything is obtained.
void* zeroed_table_storage(std::size_t count, std::size_t size, std::uint64_t bytes_held,
                           int statement_line) {
  if (count == 0) return nullptr;
  // The byte total is counted in 64 bits, where size_t has 32; one beyond
  // 64 bits is reported as the largest there is.
  constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
  if (size != 0 && std::uint64_t{count} > most / size)
    allocation_failure(most, statement_line, ENOMEM);
  std::uint64_t bytes = std::uint64_t{count} * size;
  std::uint64_t obtainable = platform::obtainable_memory();
  if (bytes_held > obtainable || bytes > obtainable - bytes_held)
    allocation_failure(bytes, statement_line, ENOMEM);
  void* storage = std::calloc(count, size);
  if (storage == nullptr) allocation_failure(bytes, statement_line, platform::last_error());
  return storage;
}

}  // namespace textio
