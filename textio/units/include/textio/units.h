// Connecting units: the console output unit on standard output, and file
// units connected for sequential text output. Every connected unit is written
// out when the run ends, normally or by a failure report.
#pragma once

#include <cstddef>

namespace textio {

inline constexpr int console_output_unit = 6;

/// Start-up: unit 6 on standard output, standard output and standard error
/// in binary mode.
void connect_console_output();

/// Connects `unit` to the file `name` (trailing blanks and anything after a
/// NUL are not part of it). `line` is the statement number for reports.
void connect_file(int unit, const char* name, std::size_t length, int line);

/// Where the records of a table with no row would have been written: a file
/// that had old content is cut to length 0 there, as the end of a first
/// record would have cut it, so no earlier run's rows survive under new results.
void cut_without_records(int unit, int line);

/// Writes out and releases the unit; nothing for an unconnected number.
void disconnect_unit(int unit, int line);

/// The normal end of the run: every unit still connected is disconnected; a
/// failed write-out ends the run with its report.
void disconnect_all_units();

}  // namespace textio
