// Every reporter entry point throws the report it was given. Unwinding runs
// every destructor on the way; the reader's one owned buffer, the value text,
// is freed by its next begin_read or by its destructor.
#include "captured_report.h"

#include <cstring>

#include "textio/error_report.h"

namespace textio {

void io_failure(const Locus& locus, std::string_view message) {
  throw fuzz::CapturedReport{fuzz::ReportKind::io_failure, locus.line, locus.unit,
                             locus.filename != nullptr ? locus.filename : "", std::string(message)};
}

void io_failure_errno(const Locus& locus, int error_number) {
  io_failure(locus, std::strerror(error_number));
}

void runtime_failure(std::string_view message) {
  throw fuzz::CapturedReport{fuzz::ReportKind::runtime_failure, 0, 0, "", std::string(message)};
}

void allocation_failure(std::uint64_t bytes, int, int) {
  throw fuzz::CapturedReport{fuzz::ReportKind::allocation_failure, 0, 0, "",
                             "Error allocating " + std::to_string(bytes) + " bytes"};
}

void storage_failure(std::string_view what, int) {
  throw fuzz::CapturedReport{fuzz::ReportKind::storage_failure, 0, 0, "", std::string(what)};
}

void set_write_out_hook(WriteOutHook) {}

}  // namespace textio
