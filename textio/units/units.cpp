#include "textio/units.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "platform/platform.h"
#include "textio/error_report.h"
#include "textio/output_unit.h"

namespace textio {

namespace {

constexpr std::size_t max_units = 8;

// The connected output units; a free slot is null.
OutputUnit* connected[max_units];

void write_out_after_report();

OutputUnit* new_unit(int number) {
  // A failure report from now on writes out the connected units.
  set_write_out_hook(write_out_after_report);
  for (OutputUnit*& slot : connected) {
    if (slot == nullptr) {
      slot = new (std::nothrow) OutputUnit;
      if (slot == nullptr) storage_failure("Memory allocation failed", platform::last_error());
      slot->number = number;
      return slot;
    }
  }
  storage_failure("Too many units connected", EMFILE);
}

// Takes the unit out of the table; the caller owns it from then on.
void release_unit(const OutputUnit* unit) {
  for (OutputUnit*& slot : connected) {
    if (slot == unit) slot = nullptr;
  }
}

// Takes the unit out of the table, writes it out, closes the descriptor
// unless it is a standard one, and frees the unit. A failed write-out or close ends
// the run with its report or, when the run already has one, is added to it.
enum class WriteOutFailure { reported, added_to_report };

void disconnect(OutputUnit* unit, WriteOutFailure failure) {
  release_unit(unit);
  int error = unit->stream.detach();
  int descriptor = unit->stream.descriptor();
  // A close that fails may have lost bytes the write-out handed over: the
  // same failure as a write-out's.
  if (descriptor > platform::stderr_descriptor) {
    int closed = platform::close_descriptor(descriptor);
    if (error == 0) error = closed;
  }
  if (error != 0) {
    if (failure == WriteOutFailure::reported) io_failure_errno(unit->locus(), error);
    write_out_failure(unit->locus(), platform::error_text(error));
  }
  delete unit;
}

bool second_attempt_allowed(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

bool third_attempt_allowed(int error) {
  return error == EACCES || error == EPERM || error == ENOENT;
}

std::string trimmed_name(const char* name, std::size_t length) {
  const void* nul = std::memchr(name, '\0', length);
  if (nul != nullptr) length = static_cast<std::size_t>(static_cast<const char*>(nul) - name);
  while (length > 0 && name[length - 1] == ' ') --length;
  return std::string(name, length);
}

// The end of a run already stopped by a report: every unit is written out
// and released. The run keeps the report's exit status; a unit whose bytes
// could not be written out is named in the same report, at the line of its
// last statement, whose records they were.
void write_out_after_report() {
  for (OutputUnit* unit : connected) {
    if (unit != nullptr) disconnect(unit, WriteOutFailure::added_to_report);
  }
}

[[noreturn]] void open_failure(int unit, int line, const std::string& name, int error) {
  std::string message = "Cannot open file '";
  message += name;
  message += "': ";
  message += platform::error_text(error);
  io_failure({line, unit, nullptr}, message);
}

}  // namespace

void connect_console_output() {
  platform::set_binary_standard_output();
  OutputUnit* console = new_unit(console_output_unit);
  console->filename = "stdout";
  platform::FileInfo info = platform::query_file(platform::stdout_descriptor);
  console->stream.attach(platform::stdout_descriptor, info.known && info.regular);
}

OutputUnit* find_output_unit(int number) {
  for (OutputUnit* unit : connected) {
    if (unit != nullptr && unit->number == number) return unit;
  }
  return nullptr;
}

void connect_file(int unit, const char* name, std::size_t length, int line) {
  std::string filename = trimmed_name(name, length);
  disconnect_unit(unit, line);  // a unit connected before is written out first

  int error = 0;
  Access access = Access::read_write;
  int descriptor =
      platform::open_file(filename.c_str(), platform::OpenMode::read_write_create, error);
  if (descriptor < 0 && second_attempt_allowed(error)) {
    access = Access::read_only;
    descriptor = platform::open_file(filename.c_str(), platform::OpenMode::read_only, error);
    if (descriptor < 0 && third_attempt_allowed(error)) {
      access = Access::write_only;
      descriptor =
          platform::open_file(filename.c_str(), platform::OpenMode::write_only_create, error);
    }
  }
  if (descriptor >= 0 && descriptor <= platform::stderr_descriptor)
    descriptor = platform::move_above_standard(descriptor, error);
  if (descriptor < 0) open_failure(unit, line, filename, error);

  platform::FileInfo info = platform::query_file(descriptor);
  OutputUnit* connected_unit = new_unit(unit);
  connected_unit->is_file = true;
  connected_unit->filename = std::move(filename);
  connected_unit->access = access;
  connected_unit->tail = info.known && info.size == 0 ? Tail::none : Tail::old_content;
  connected_unit->line = line;
  connected_unit->stream.attach(descriptor, info.known && info.regular);
}

void cut_old_content(OutputUnit& unit) {
  if (!unit.is_file || unit.tail == Tail::none) return;
  if (int error = unit.stream.write_out(); error != 0) io_failure_errno(unit.locus(), error);
  // A length that cannot be set is reported as a bad descriptor whatever the
  // platform's reason, so that the report reads the same on every platform
  // and file system.
  if (!platform::set_length(unit.stream.descriptor(), unit.stream.logical_offset()))
    io_failure_errno(unit.locus(), EBADF);
  unit.tail = Tail::none;
}

void cut_without_records(int number, int line) {
  OutputUnit* unit = find_output_unit(number);
  if (unit == nullptr || !unit->is_file || unit->tail == Tail::none) return;
  unit->line = line;
  if (unit->access == Access::read_only)
    io_failure(unit->locus(), "Cannot write to file opened for READ");
  cut_old_content(*unit);
}

void disconnect_unit(int number, int line) {
  OutputUnit* unit = find_output_unit(number);
  if (unit == nullptr) return;
  unit->line = line;
  disconnect(unit, WriteOutFailure::reported);
}

void disconnect_all_units() {
  for (OutputUnit* unit : connected) {
    if (unit != nullptr) disconnect(unit, WriteOutFailure::reported);
  }
}

}  // namespace textio
