/*
 * Forms each output record in the unit's pending buffer and passes it to the unit's stream.
 * begin_record finds the unit and resets the flags that decide the blank before an item; the put
 * calls then add items, and end_record adds the line ending and hands over what is left. A failed
 * hand-over ends the run with a report.
 */
#include "textio/record_writer.h"

#include "textio/error_report.h"
#include "textio/output_unit.h"
#include "textio/real_field.h"
#include "textio/result_layout.h"

namespace textio {

namespace {

// A record this long is handed over in pieces instead of growing further.
constexpr std::size_t early_hand_over = 524288;

void hand_over_pending(OutputUnit& unit) {
  PendingRecord& record = unit.record;
  int error = unit.stream.hand_over(record.data(), record.size());
  // Emptied before the error check because io_failure does not return: nothing is pending here
  // when the report runs its write-out hook.
  record.clear();
  if (error != 0) io_failure_errno(unit.locus(), error);
}

// The blank in front of an item: one before the first item, one between
// items, none between two texts.
bool blank_before(bool first_item, bool is_text, bool after_text) {
  // Texts a and b followed by a real x give " ab x".
  return first_item || !(is_text && after_text);
}

void begin_item(OutputUnit& unit, bool is_text) {
  if (blank_before(unit.first_item, is_text, unit.after_text)) unit.record.append(" ", 1);
  unit.first_item = false;
  unit.after_text = is_text;
}

// Checked after the item is added, so a record can pass the limit by that item.
void after_item(OutputUnit& unit) {
  if (unit.record.size() >= early_hand_over) hand_over_pending(unit);
}

}  // namespace

OutputUnit& begin_record(int number, int line) {
  OutputUnit* unit = find_output_unit(number);
  // With no unit there is no file name, and the report leaves that part out.
  if (unit == nullptr) io_failure({line, number, nullptr}, "Unit not connected");
  unit->line = line;
  if (unit->access == Access::read_only)
    io_failure(unit->locus(), "Cannot write to file opened for READ");
  unit->first_item = true;
  unit->after_text = false;
  return *unit;
}

void put_text(OutputUnit& unit, const char* text, std::size_t length) {
  begin_item(unit, true);
  unit.record.append(text, length);
  after_item(unit);
}

void put_real(OutputUnit& unit, double value) {
  begin_item(unit, false);
  write_real(value, reinterpret_cast<char*>(unit.record.write_block(real_field_width)));
  after_item(unit);
}

void end_record(OutputUnit& unit) {
  unit.record.append(record_end.data(), record_end.size());
  hand_over_pending(unit);
  if (int error = unit.stream.end_record(); error != 0) io_failure_errno(unit.locus(), error);
  cut_old_content(unit);
}

void append_real_record(std::string& out, std::span<const double> items) {
  bool first = true;
  for (double item : items) {
    // No item is a text, so each gets a blank: two reals take 52 characters before the line
    // ending.
    if (blank_before(first, false, false)) out += ' ';
    first = false;
    char field[real_field_width];
    write_real(item, field);
    out.append(field, real_field_width);
  }
  out.append(record_end);
}

}  // namespace textio
