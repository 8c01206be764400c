// List-formatted output statements: one statement, one record.
//
//   begin_record(unit, line); put_text / put_real(unit, item)...; end_record(unit);
//
// The record is a blank, the items with one blank between them (none between
// two texts), then carriage return and line feed; a statement with no items
// is CR LF alone.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace textio {

struct OutputUnit;

/// Begins an output statement on a connected unit; `line` is its number in
/// failure reports. A unit opened for reading only ends the run here.
OutputUnit& begin_record(int unit, int line);
void put_text(OutputUnit& unit, const char* text, std::size_t length);
void put_real(OutputUnit& unit, double value);
/// Ends the record and hands it to the unit's stream.
void end_record(OutputUnit& unit);

inline void put_text(OutputUnit& unit, std::string_view text) {
  put_text(unit, text.data(), text.size());
}

/// The record an output statement of the real `items` writes, appended to
/// `out` with no unit: for files made whole in memory before they are
/// written (the study program, the page).
void append_real_record(std::string& out, std::span<const double> items);

}  // namespace textio
