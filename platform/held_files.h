// The browser layer's files held in the module's own memory, as the
// descriptor calls see them: each call asks here first, and a descriptor or
// name that is not held is the C library's. Elsewhere nothing is held and
// every answer is "not held".
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::held {

#ifdef __EMSCRIPTEN__
/// After the C library opened `descriptor`: a file held already is held by
/// it too; a regular file opened to write while files are kept in memory,
/// and empty, becomes held.
void opened(int descriptor, bool writing);
/// Before the descriptor is closed.
void closing(int descriptor);
/// The descriptor of a held file was moved to `to`.
void moved(int from, int to);

/// Each returns false for a descriptor that is not held; else it did the
/// call on the held bytes and set its outputs (error: 0 or the error number).
bool write(int descriptor, const unsigned char* data, std::size_t size, int& error);
bool read(int descriptor, unsigned char* buffer, std::size_t capacity, std::size_t& got);
bool read_at(int descriptor, unsigned char* buffer, std::size_t capacity, std::uint64_t offset,
             std::size_t& got);
bool size(int descriptor, std::int64_t& bytes);
bool position(int descriptor, std::uint64_t& offset);
bool set_length(int descriptor, std::int64_t length, bool& done);
bool reserve(int descriptor, std::uint64_t bytes, bool& done);

/// Around the removal of a name: the bytes go with the file's last name.
/// `before_removal` gives what `removed` needs.
std::uint64_t before_removal(const char* name);
void removed(std::uint64_t token);
#else
inline void opened(int, bool) {}
inline void closing(int) {}
inline void moved(int, int) {}
inline bool write(int, const unsigned char*, std::size_t, int&) { return false; }
inline bool read(int, unsigned char*, std::size_t, std::size_t&) { return false; }
inline bool read_at(int, unsigned char*, std::size_t, std::uint64_t, std::size_t&) { return false; }
inline bool size(int, std::int64_t&) { return false; }
inline bool position(int, std::uint64_t&) { return false; }
inline bool set_length(int, std::int64_t, bool&) { return false; }
inline bool reserve(int, std::uint64_t, bool&) { return false; }
inline std::uint64_t before_removal(const char*) { return 0; }
inline void removed(std::uint64_t) {}
#endif

}  // namespace platform::held
