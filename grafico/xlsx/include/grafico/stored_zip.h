// A zip archive whose entries are stored, not compressed: what an .xlsx
// needs to be opened, with no compression library in any build (native,
// Windows, WebAssembly). Each entry's head carries its CRC-32 and size, so
// the caller knows them before the entry's bytes go out (the sheet is
// written to a temporary first); times are fixed, so that the same table
// gives the same bytes run after run. No zip64: a sheet that Excel's row
// limit admits stays far below 4 GiB.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace grafico {

/// The CRC-32 of zip (polynomial 0xEDB88320) of `bytes`, continued from
/// `crc`, the CRC of what came before (0 at the start).
std::uint32_t crc32_update(std::uint32_t crc, std::string_view bytes);

class StoredZip {
 public:
  /// The local head of the next entry, named `name`, whose `size` bytes of
  /// CRC `crc` the caller writes right after it.
  std::string entry_head(const std::string& name, std::uint32_t crc, std::uint32_t size);
  /// The head and `bytes` together.
  std::string entry(const std::string& name, std::string_view bytes);
  /// The central directory and its end, after the last entry.
  std::string directory() const;

 private:
  struct Entry {
    std::string name;
    std::uint32_t crc = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
  };
  std::vector<Entry> entries_;
  std::uint32_t offset_ = 0;  // where the next head goes
};

}  // namespace grafico
