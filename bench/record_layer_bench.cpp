// Target 3: what the record layer costs per record of a result file.
//
// The layer's own calls are counted without preloading anything: the link
// wraps malloc, calloc, realloc and write for the project's static libraries
// (-Wl,--wrap), and operator new is replaced here. Each run connects a unit,
// writes 10001 rows of two reals, and disconnects; the counters cover the
// rows only (between the connect and the disconnect). The one allocation is
// the new unit's pending record taking its first room.
//   - File: a regular file, a buffered stream: no allocation and no write per
//     record; every write is 4096 bytes or more except the one of the cut
//     behind the first record (the file exists from the run before).
//   - Device: /dev/null, a direct stream as a pipe or a console gets: one write
//     per record.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "storm/huff_tables.h"
#include "textio/output_unit.h"
#include "textio/record_writer.h"
#include "textio/units.h"

namespace {

struct Calls {
  std::size_t allocations = 0;
  std::size_t writes = 0;
  std::size_t small_writes = 0;  // of fewer than 4096 bytes
  std::size_t written = 0;
} calls;

}  // namespace

extern "C" {
void* __real_malloc(std::size_t);
void* __real_calloc(std::size_t, std::size_t);
void* __real_realloc(void*, std::size_t);
ssize_t __real_write(int, const void*, std::size_t);

void* __wrap_malloc(std::size_t size) {
  ++calls.allocations;
  return __real_malloc(size);
}
void* __wrap_calloc(std::size_t count, std::size_t size) {
  ++calls.allocations;
  return __real_calloc(count, size);
}
void* __wrap_realloc(void* old, std::size_t size) {
  ++calls.allocations;
  return __real_realloc(old, size);
}
ssize_t __wrap_write(int descriptor, const void* data, std::size_t size) {
  ++calls.writes;
  calls.written += size;
  if (size < 4096) ++calls.small_writes;
  return __real_write(descriptor, data, size);
}
}

void* operator new(std::size_t size) {
  ++calls.allocations;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++calls.allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace {

constexpr std::size_t rows = 10001;
constexpr int unit = 11;
constexpr int line = 117;

void Records(benchmark::State& state, const std::string& name) {
  storm::HuffTables tables = storm::build_tables(static_cast<double>(rows - 1), 1.0, 120.0);
  Calls during{};
  for (auto _ : state) {
    textio::connect_file(unit, name.data(), name.size(), line);
    calls = Calls{};
    for (std::size_t i = 0; i < tables.rows; ++i) {
      textio::OutputUnit& out = textio::begin_record(unit, line);
      textio::put_real(out, tables.hufa[i].time);
      textio::put_real(out, tables.hufa[i].depth);
      textio::end_record(out);
    }
    during = calls;
    textio::disconnect_unit(unit, 127);
  }
  const double count = static_cast<double>(rows);
  state.counters["allocs"] = static_cast<double>(during.allocations);
  state.counters["allocs/rec"] = static_cast<double>(during.allocations) / count;
  state.counters["writes"] = static_cast<double>(during.writes);
  state.counters["writes/rec"] = static_cast<double>(during.writes) / count;
  state.counters["small_writes"] = static_cast<double>(during.small_writes);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows));
}

// A fresh directory for the file, removed at exit.
std::string file_name() {
  static std::string directory = [] {
    char pattern[] = "/tmp/pluvo-bench-XXXXXX";
    std::string made = ::mkdtemp(pattern) ? pattern : ".";
    std::atexit([] {
      std::string file = directory + "/records.dat";
      ::unlink(file.c_str());
      ::rmdir(directory.c_str());
    });
    return made;
  }();
  return directory + "/records.dat";
}

void File(benchmark::State& state) { Records(state, file_name()); }
void Device(benchmark::State& state) { Records(state, "/dev/null"); }

}  // namespace

BENCHMARK(File)->Unit(benchmark::kMillisecond);
BENCHMARK(Device)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
