// List-formatted output statements: one statement, one record.
//
//   st_write(unit, line); transfer_...(unit, item)...; st_write_done(unit);
//
// The record is a blank, the items with one blank between them (none between
// two texts), then carriage return and line feed; a statement with no items
// is CR LF alone.
#pragma once

#include <cstddef>
#include <string_view>

namespace textio {

struct OutputUnit;

/// Begins an output statement on a connected unit; `line` is its number in
/// failure reports. A unit opened for reading only ends the run here.
OutputUnit& st_write(int unit, int line);
void transfer_character_write(OutputUnit& unit, const char* text, std::size_t length);
void transfer_real_write(OutputUnit& unit, double value);
/// Ends the record and hands it to the unit's stream.
void st_write_done(OutputUnit& unit);

inline void transfer_character_write(OutputUnit& unit, std::string_view text) {
  transfer_character_write(unit, text.data(), text.size());
}

}  // namespace textio
