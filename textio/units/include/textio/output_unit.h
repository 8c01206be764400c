// An output unit: the record being formed, the stream that carries it, and
// what the connection allows. The table of connected units is in units.cpp.
#pragma once

#include <string>

#include "textio/error_report.h"
#include "textio/output_stream.h"
#include "textio/pending_record.h"

namespace textio {

/// The directions the file was opened for.
enum class Access { read_only, write_only, read_write };

/// What lies behind the unit's position: bytes of older content, or nothing.
enum class Tail { old_content, none };

struct OutputUnit {
  int number = 0;
  bool is_file = false;  // the console unit is never cut and never closed
  std::string filename;
  Access access = Access::write_only;
  Tail tail = Tail::none;
  PendingRecord record;
  OutputStream stream;
  // The statement in progress, or the last one, for failure reports.
  int line = 0;
  bool first_item = true;
  bool after_text = false;

  Locus locus() const { return {line, number, filename.c_str()}; }
};

/// The connected output unit of that number, or null.
OutputUnit* find_output_unit(int number);

/// Run at the end of every output statement: a file unit with old content
/// behind its position is written out and cut there, once; nothing otherwise.
void cut_old_content(OutputUnit& unit);

}  // namespace textio
