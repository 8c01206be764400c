// The .xlsx as a sink of the one pass over the tables. The sheet's rows go
// to a temporary of their own as the pass tells them, their CRC-32 and size
// counted on the way, since the archive's head of the sheet states both
// before its bytes; the workbook is then the fixed parts, that head and the
// sheet read back from its temporary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "grafico/replacing_file.h"
#include "grafico/spreadsheet.h"
#include "grafico/table_file.h"

namespace grafico {

class XlsxSink {
 public:
  /// A workbook in the language of `form`, to go to `target`.
  XlsxSink(SpreadsheetForm form, std::string target);

  /// Opens the sheet's temporary and writes its head; false with `problem`
  /// set when it cannot be created.
  bool start(std::string& problem);

  /// The next pair of rows, in order, and the cumulative depth up to them.
  void add(const Row& curve, const Row& hyetograph, double cumulative);

  /// The whole workbook into `book`, opened here on the target.
  bool write_book(ReplacingFile& book, std::string& problem);

 private:
  void write_sheet(const std::string& bytes);

  SpreadsheetForm form_;
  std::string target_;
  ReplacingFile sheet_;
  std::string rows_;
  std::uint64_t row_ = 1;  // the sheet's last row so far: the header's
  std::optional<double> previous_time_;
  std::uint32_t crc_ = 0;
  std::uint64_t size_ = 0;
};

/// For a table of `table_rows` rows past what the sheet holds, the
/// Portuguese reason the .xlsx is not written, naming the limit; empty
/// otherwise.
std::string xlsx_rows_problem(std::uint64_t table_rows);

}  // namespace grafico
