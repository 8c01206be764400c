#include "file_room.h"

#include <algorithm>
#include <limits>

#include "platform/platform.h"
#include "textio/result_layout.h"

namespace web {
namespace {

// The largest buffer a worker can hand to its page.
constexpr std::uint64_t largest_handed_file = 2147483647;

std::uint64_t file_capacity = largest_handed_file;

}  // namespace

void limit_file_capacity(std::uint64_t capacity) {
  file_capacity = capacity > 0 ? capacity : largest_handed_file;
  platform::set_file_capacity(file_capacity);
}

// A file grows by copying it whole each time: by an eighth in the memory
// file system, by half in the module's memory (a held file). Once a file's
// first rows are in it, it is given room for its whole length at once (every
// record has one length, and no file more than the page can be handed),
// which its rows then fill: a held file's buffer, or else the file's length,
// which a run that stops before leaves longer (a failed run's files are
// never shown).
void make_room_for_rows(const char* name, std::size_t rows) {
  const std::uint64_t length =
      std::min<std::uint64_t>(std::uint64_t{rows} * textio::result_record_size, file_capacity);
  int error = 0;
  const int descriptor = platform::open_file(name, platform::OpenMode::write_only_create, error);
  if (descriptor < 0) return;
  if (!platform::reserve_held_file(descriptor, length)) {
    const platform::FileInfo info = platform::query_file(descriptor);
    if (info.known && info.regular && static_cast<std::uint64_t>(info.size) < length) {
      platform::set_length(descriptor, static_cast<std::int64_t>(length));
    }
  }
  platform::close_descriptor(descriptor);
}

void lift_file_capacity() {
  file_capacity = largest_handed_file;
  platform::set_file_capacity(std::numeric_limits<std::uint64_t>::max());
}

}  // namespace web
