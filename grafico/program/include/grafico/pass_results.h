// What the one pass over both tables feeds, row by row in order: the storm's
// summary always; the spreadsheet's file, the workbook's sheet, the report's table and
// the SWMM block's series when they were asked for. Each is started afresh when the
// pass starts over.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "grafico/replacing_file.h"
#include "grafico/report_table.h"
#include "grafico/spreadsheet.h"
#include "grafico/storm_summary.h"
#include "grafico/swmm_sink.h"
#include "grafico/table_file.h"
#include "grafico/xlsx_sink.h"

namespace grafico {

struct PassResults {
  explicit PassResults(std::uint64_t rows) : accumulator(rows) {}
  StormAccumulator accumulator;
  std::unique_ptr<ReplacingFile> spreadsheet;  // null when none was asked for
  SpreadsheetForm spreadsheet_form = SpreadsheetForm::portuguese;
  std::optional<ReportTable> report_table;  // empty when no report was asked for
  std::unique_ptr<SwmmSink> swmm;           // null when no SWMM block was asked for
  std::unique_ptr<XlsxSink> workbook;       // null when no .xlsx was asked for

  /// One pair of rows, the next in order, into the summary, the report's
  /// table, the workbook's sheet and the SWMM block's series (the
  /// spreadsheet's rows are laid out by the pass).
  void add(const Row& curve, const Row& hyetograph) {
    add_to_all_but_swmm(curve, hyetograph);
    if (swmm) swmm->add(hyetograph);
  }
  /// The same, the SWMM block's line left for the pass to lay out in
  /// another thread (SwmmSink::lay_out): a pass adds every row one way.
  void add_without_swmm_line(const Row& curve, const Row& hyetograph) {
    add_to_all_but_swmm(curve, hyetograph);
    if (swmm) swmm->check(hyetograph);
  }

 private:
  void add_to_all_but_swmm(const Row& curve, const Row& hyetograph) {
    accumulator.add(curve, hyetograph);
    if (report_table)
      report_table->add({curve.first, curve.second, hyetograph.first, hyetograph.second});
    if (workbook) workbook->add(curve, hyetograph, accumulator.cumulative_depth());
  }
};

}  // namespace grafico
