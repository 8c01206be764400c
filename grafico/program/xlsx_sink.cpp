/*
 * Builds an .xlsx while the rows are still arriving. The calls go start, add once a row, then
 * write_book: rows gather in a buffer, go to the sheet's own file in pieces, and are copied into
 * the book at the end. The sheet waits because its zip entry's head comes before its data and
 * needs the CRC and size, which are known only once the tail is written.
 */
#include "grafico/xlsx_sink.h"

#include <utility>

#include "grafico/stored_zip.h"
#include "grafico/xlsx_parts.h"

namespace grafico {

namespace {

// The sheet's rows are handed to its file in pieces of about this size.
constexpr std::size_t sheet_chunk = 1 << 16;

}  // namespace

XlsxSink::XlsxSink(SpreadsheetForm form, std::string target)
    : form_(form), target_(std::move(target)) {}

// Sheet bytes all pass through here, so that crc_ and size_ match the file.
void XlsxSink::write_sheet(const std::string& bytes) {
  crc_ = crc32_update(crc_, bytes);
  size_ += bytes.size();
  sheet_.write(bytes);
}

bool XlsxSink::start(std::string& problem) {
  if (!sheet_.open(target_, problem)) return false;
  write_sheet(xlsx_sheet_head(form_));
  return true;
}

void XlsxSink::add(const Row& curve, const Row& hyetograph, double cumulative) {
  std::optional<double> intensity;
  // The first row closes no interval, so its intensity stays empty.
  if (previous_time_) {
    intensity = interval_intensity(hyetograph.second, *previous_time_, hyetograph.first);
  }
  previous_time_ = hyetograph.first;
  append_xlsx_row(rows_, ++row_, curve, hyetograph, cumulative, intensity);
  if (rows_.size() >= sheet_chunk) {
    write_sheet(rows_);
    rows_.clear();
  }
}

bool XlsxSink::write_book(ReplacingFile& book, std::string& problem) {
  write_sheet(rows_);
  rows_.clear();
  write_sheet(xlsx_sheet_tail());
  if (!book.open(target_, problem)) return false;
  StoredZip zip;
  for (const auto& [name, bytes] : xlsx_fixed_parts(form_)) book.write(zip.entry(name, bytes));
  book.write(zip.entry_head(xlsx_sheet_part, crc_, static_cast<std::uint32_t>(size_)));
  if (!sheet_.append_to(book, problem)) return false;
  book.write(zip.directory());
  return book.close(problem);
}

std::string xlsx_rows_problem(std::uint64_t table_rows) {
  // The header takes one row: a table exactly at the limit is already refused.
  if (table_rows + 1 <= spreadsheet_row_limit) return "";
  return "a tabela tem " + std::to_string(table_rows) +
         " linhas além do cabeçalho, e uma planilha .xlsx tem no máximo " +
         std::to_string(spreadsheet_row_limit) +
         " linhas (o limite do Excel): o .xlsx não foi gravado, e nenhum resultado foi "
         "substituído";
}

}  // namespace grafico
