/*
 * Writes a storm's two tables to their files through numbered textio units, or returns one table
 * as text. The curve is written first, then the hyetograph, and both units stay connected until
 * all rows are out.
 */
#include "storm/result_files.h"

#include <string_view>

#include "textio/record_writer.h"
#include "textio/result_layout.h"
#include "textio/units.h"

namespace storm {

namespace {

constexpr int curve_unit = 11;
constexpr int hyetograph_unit = 10;

// Rows between two reports of progress: a report costs nothing beside them.
constexpr std::size_t rows_per_report = 1 << 16;

struct Progress {
  RowsWritten report;
  // Keeps the count running across files: with 13 rows a table, the first ends at 13 of 26 and the
  // second at 26.
  std::size_t before;  // rows of the files already written
  std::size_t total;
  void tell(std::size_t written) const {
    if (report != nullptr) report(before + written, total);
  }
};

void write_rows(int unit, int line, const Row* rows, std::size_t count, const Progress& progress) {
  // With no rows the loop begins no record, so the empty file needs this call of its own.
  if (count == 0) textio::cut_without_records(unit, line);
  for (std::size_t i = 0; i < count; ++i) {
    textio::OutputUnit& out = textio::begin_record(unit, line);
    textio::put_real(out, rows[i].time);
    textio::put_real(out, rows[i].depth);
    textio::end_record(out);
    if ((i + 1) % rows_per_report == 0) progress.tell(i + 1);
  }
  // Reports the end even when the last block is partial; a table of exactly 65536 rows reports
  // that count twice.
  progress.tell(count);
}

void connect(int unit, std::string_view name, int line) {
  textio::connect_file(unit, name.data(), name.size(), line);
}

}  // namespace

void write_result_files(const HuffTables& tables, RowsWritten progress) {
  const std::size_t total = 2 * tables.rows;
  connect(curve_unit, textio::curve_file_name, 114);
  write_rows(curve_unit, 117, tables.hufa.get(), tables.rows, {progress, 0, total});
  connect(hyetograph_unit, textio::hyetograph_file_name, 120);
  write_rows(hyetograph_unit, 123, tables.iet.get(), tables.rows, {progress, tables.rows, total});
  textio::disconnect_unit(hyetograph_unit, 126);
  textio::disconnect_unit(curve_unit, 127);
}

std::string table_text(const Row* rows, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    const double items[] = {rows[i].time, rows[i].depth};
    textio::append_real_record(text, items);
  }
  return text;
}

}  // namespace storm
