/*
 * Builds a stored zip as strings that the caller writes out one after another. Each entry_head
 * notes the entry's name, CRC, size and offset, then moves offset_ past the head and the bytes due
 * after it; entry does this for bytes already in memory. directory repeats those notes, so it goes
 * last, and its offsets hold only if everything was written in call order with nothing between.
 */
#include "grafico/stored_zip.h"

#include <array>

namespace grafico {

namespace {

constexpr std::array<std::uint32_t, 256> crc_table() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // One step for each bit of n, lowest first. For n = 128, seven shifts leave 1 and the eighth
    // gives 0xEDB88320.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> crc_of_byte = crc_table();

// Little-endian, as every number of a zip.
void put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t value) {
  // Low half first: 0x04034B50 goes out as 50 4B 03 04.
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

// 1980-01-01 00:00, zip's earliest time: no clock in the file.
constexpr std::uint32_t fixed_time = 0;
// Day in the low five bits, month from bit 5, years since 1980 from bit 9.
constexpr std::uint32_t fixed_date = (1 << 5) | 1;
constexpr std::uint32_t version_needed = 10;  // stored entries

}  // namespace

std::uint32_t crc32_update(std::uint32_t crc, std::string_view bytes) {
  // Undoes the inversion of the previous call's return, so chained calls give the CRC of the
  // joined bytes, and empty bytes leave crc as it was.
  crc = ~crc;
  for (char byte : bytes) {
    crc = crc_of_byte[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
  }
  return ~crc;
}

std::string StoredZip::entry_head(const std::string& name, std::uint32_t crc, std::uint32_t size) {
  // Noted before offset_ moves, since the directory must point at the start of this head.
  entries_.push_back({name, crc, size, offset_});
  std::string head;
  put32(head, 0x04034B50);
  put16(head, version_needed);
  put16(head, 0);  // flags
  put16(head, 0);  // stored
  put16(head, fixed_time);
  put16(head, fixed_date);
  put32(head, crc);
  put32(head, size);  // compressed: the same bytes
  put32(head, size);
  put16(head, static_cast<std::uint32_t>(name.size()));
  put16(head, 0);  // no extra field
  head += name;
  // The head is 30 bytes and the name: a 5-letter name with 100 bytes of content moves offset_ by
  // 135.
  offset_ += static_cast<std::uint32_t>(head.size()) + size;
  return head;
}

std::string StoredZip::entry(const std::string& name, std::string_view bytes) {
  std::string out =
      entry_head(name, crc32_update(0, bytes), static_cast<std::uint32_t>(bytes.size()));
  out += bytes;
  return out;
}

std::string StoredZip::directory() const {
  std::string out;
  for (const Entry& entry : entries_) {
    put32(out, 0x02014B50);
    put16(out, version_needed);  // made by: MS-DOS attributes, this version
    put16(out, version_needed);
    put16(out, 0);
    put16(out, 0);
    put16(out, fixed_time);
    put16(out, fixed_date);
    put32(out, entry.crc);
    put32(out, entry.size);
    put32(out, entry.size);
    put16(out, static_cast<std::uint32_t>(entry.name.size()));
    put16(out, 0);  // extra field
    put16(out, 0);  // comment
    put16(out, 0);  // disk
    put16(out, 0);  // internal attributes
    put32(out, 0);  // external attributes
    put32(out, entry.offset);
    out += entry.name;
  }
  // Taken before the end record is appended, as it counts the directory's entries alone; offset_
  // is by now where the directory starts.
  std::uint32_t size = static_cast<std::uint32_t>(out.size());
  put32(out, 0x06054B50);
  put16(out, 0);
  put16(out, 0);
  put16(out, static_cast<std::uint32_t>(entries_.size()));
  put16(out, static_cast<std::uint32_t>(entries_.size()));
  put32(out, size);
  put32(out, offset_);
  put16(out, 0);  // comment
  return out;
}

}  // namespace grafico
