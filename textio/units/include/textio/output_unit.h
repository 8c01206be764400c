// An output unit: the record being formed, the stream that carries it, and
// what the connection allows. The table of connected units is in units.cpp.
#pragma once

#include <string>

#include "textio/error_report.h"
#include "textio/output_stream.h"
#include "textio/pending_record.h"

namespace textio {

enum Action { ACTION_READ, ACTION_WRITE, ACTION_READWRITE };
enum Endfile { NO_ENDFILE, AT_ENDFILE };

struct OutputUnit {
  int number = 0;
  bool is_file = false;  // the console unit is never cut and never closed
  std::string filename;
  Action action = ACTION_WRITE;
  Endfile endfile = AT_ENDFILE;
  PendingRecord record;
  OutputStream stream;
  // The statement in progress, or the last one, for failure reports.
  int line = 0;
  bool first_item = true;
  bool char_flag = false;

  Locus locus() const { return {line, number, filename.c_str()}; }
};

/// The connected output unit of that number, or null.
OutputUnit* find_output_unit(int number);

/// Run at the end of every output statement on a file unit: cuts a file that
/// had old content right behind the first record.
void finish_output_statement(OutputUnit& unit);

}  // namespace textio
