/*
 * Walks the two tables in step, giving each pair of rows to the results and, when a spreadsheet is
 * open, adding its line to a buffer written out in pieces. The first fault ends the walk with
 * `problem` set and the results partly filled, so they must be started afresh before another
 * reading.
 */
#include "grafico/table_pass.h"

#include <algorithm>
#include <optional>

#include "grafico/console.h"
#include "grafico/record_parser.h"
#include "grafico/spreadsheet.h"

namespace grafico {

namespace {

// Spreadsheet rows are handed to the file in pieces of about this size.
constexpr std::size_t spreadsheet_chunk = 1 << 16;

// One file ran out where the other goes on.
std::string uneven_ending(const TableFile& ended, const TableFile& other) {
  return "os arquivos têm comprimentos diferentes: " + in_quotes(ended.path()) +
         " termina na linha " + std::to_string(ended.line()) + " e " + in_quotes(other.path()) +
         " continua";
}

}  // namespace

// An empty file counts as whole, its size leaving no remainder.
bool whole_records(const TableFile& curve, const TableFile& hyetograph) {
  return curve.size_in_bytes() % textio::result_record_size == 0 &&
         hyetograph.size_in_bytes() % textio::result_record_size == 0;
}

bool read_tables_record_by_record(TableFile& curve, TableFile& hyetograph, PassResults& results,
                                  std::string& problem, RowsRead rows_read) {
  std::uintmax_t rows = std::max(curve.row_count(), hyetograph.row_count());
  ReplacingFile* spreadsheet = results.spreadsheet.get();
  std::string rows_text;
  std::optional<double> previous_time;  // of the row before, when there is one
  for (std::uintmax_t line = 1; line <= rows; ++line) {
    if (line > curve.row_count()) {
      problem = uneven_ending(curve, hyetograph);
      return false;
    }
    if (line > hyetograph.row_count()) {
      problem = uneven_ending(hyetograph, curve);
      return false;
    }
    Row curve_row;
    Row hyetograph_row;
    if (!curve.next(curve_row, problem) || !hyetograph.next(hyetograph_row, problem)) {
      return false;
    }
    results.add(curve_row, hyetograph_row);
    if (spreadsheet != nullptr) {
      std::optional<double> intensity;
      // The first row has no earlier time to measure an interval from, so its intensity stays
      // empty.
      if (previous_time) {
        intensity = interval_intensity(hyetograph_row.second, *previous_time, hyetograph_row.first);
      }
      previous_time = hyetograph_row.first;
      append_spreadsheet_row(rows_text, curve_row, hyetograph_row,
                             results.accumulator.cumulative_depth(), intensity,
                             results.spreadsheet_form);
      if (rows_text.size() >= spreadsheet_chunk) {
        spreadsheet->write(rows_text);
        rows_text.clear();
      }
    }
    // The last line is told even when it is no multiple, and only once when it is.
    if (rows_read != nullptr && (line % rows_per_report == 0 || line == rows)) {
      rows_read(line, rows);
    }
  }
  // The rows left under a full piece; the file stays open for the caller to close.
  if (spreadsheet != nullptr) spreadsheet->write(rows_text);
  return true;
}

}  // namespace grafico
