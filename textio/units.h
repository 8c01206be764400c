// The connected units: the console units on the standard streams and the file
// units connected for sequential text output.
#pragma once

#include <cstddef>
#include <string>

#include "textio/error_report.h"
#include "textio/list_reader.h"
#include "textio/output_stream.h"
#include "textio/pending_record.h"

namespace textio {

enum Action { ACTION_READ, ACTION_WRITE, ACTION_READWRITE };
enum Endfile { NO_ENDFILE, AT_ENDFILE };

inline constexpr int console_input_unit = 5;
inline constexpr int console_output_unit = 6;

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

/// Start-up: unit 6 on standard output, unit 5 on standard input, standard
/// output and standard error in binary mode.
void connect_console_units();

/// The console input unit; connect_console_units must have run.
ListReader& console_input();

/// The connected output unit of that number, or null.
OutputUnit* find_output_unit(int number);

/// Connects `unit` to the file `name` (trailing blanks and anything after a
/// NUL are not part of it). `line` is the statement number for reports.
void connect_file(int unit, const char* name, std::size_t length, int line);

/// Run at the end of every output statement on a file unit: cuts a file that
/// had old content right behind the first record.
void finish_output_statement(OutputUnit& unit);

/// Where the records of a table with no row would have been written: a file
/// that had content is cut to length 0 there, as the end of a first record
/// would have cut it, so no earlier run's rows survive under new results.
void finish_without_records(int unit, int line);

/// Writes out and releases the unit; nothing for an unconnected number.
void disconnect_unit(int unit, int line);

/// The normal end of the run: every unit still connected is disconnected; a
/// failed write-out ends the run with its report.
void disconnect_all_units();

/// The end of a run already stopped by a report: as above, with failures
/// dropped, since the run has its report and its exit status.
void disconnect_all_units_after_report();

}  // namespace textio
