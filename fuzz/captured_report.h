// The fuzz build's stand-in for the run-time error reporter: a failure is
// recorded and thrown back to the fuzz driver instead of ending the process,
// so one process can try millions of inputs. Only the fuzz targets link it.
#pragma once

#include <string>

namespace fuzz {

enum class ReportKind { io_failure, runtime_failure, allocation_failure, storage_failure };

/// What a report would have shown.
struct CapturedReport {
  ReportKind kind = ReportKind::io_failure;
  int line = 0;
  int unit = 0;
  std::string filename;  // empty for a unit without a name
  std::string message;
};

}  // namespace fuzz
