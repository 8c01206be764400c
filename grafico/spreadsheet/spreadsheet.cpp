/*
 * Writes the table's header and rows as quoted fields, and the warning for a table too long for a
 * spreadsheet. The rows are built by write_spreadsheet_row in a caller's buffer; the appending
 * overloads put that buffer, or the leading cells and then it, at the end of a string. The
 * separator and the decimal mark both come from the form, so header and rows of one sheet must be
 * given the same one.
 */
#include "grafico/spreadsheet.h"

#include "grafico/spreadsheet_cell.h"

namespace grafico {

namespace {

char field_separator(SpreadsheetForm form) { return form == SpreadsheetForm::english ? ',' : ';'; }

char decimal_mark(SpreadsheetForm form) { return form == SpreadsheetForm::english ? '.' : ','; }

// Returns the place just past the closing quote, so that calls chain; no terminating zero is
// written. Needs room for the cell and two quotes.
char* put_cell(char* out, double value, char mark) {
  *out++ = '"';
  out += cell_from_value(value, out, mark);
  *out++ = '"';
  return out;
}

}  // namespace

std::string spreadsheet_header(SpreadsheetForm form) { return spreadsheet_header(form, {}); }

std::string spreadsheet_header(SpreadsheetForm form, std::span<const std::string_view> leading) {
  // These names must keep the order in which write_spreadsheet_row puts the values: the
  // hyetograph's two, the running sum, then the curve's two.
  const std::string_view names[] = {"Tempo (min)", "Altura do intervalo (mm)",
                                    "Altura acumulada (mm)", "Fração da duração",
                                    "Fração da precipitação"};
  std::string header = "\xEF\xBB\xBF";
  auto put_name = [&](std::string_view name) {
    // The byte-order mark takes 3 bytes, so a longer header already holds a name and needs a
    // separator before the next.
    if (header.size() > 3) header += field_separator(form);
    header += '"';
    header += name;
    header += '"';
  };
  for (std::string_view name : leading) put_name(name);
  for (std::string_view name : names) put_name(name);
  return header + "\r\n";
}

std::size_t write_spreadsheet_row(char* out, const Row& curve, const Row& hyetograph,
                                  double cumulative, SpreadsheetForm form) {
  char separator = field_separator(form);
  char mark = decimal_mark(form);
  char* at = put_cell(out, hyetograph.first, mark);
  *at++ = separator;
  at = put_cell(at, hyetograph.second, mark);
  *at++ = separator;
  at = put_cell(at, cumulative, mark);
  *at++ = separator;
  at = put_cell(at, curve.first, mark);
  *at++ = separator;
  at = put_cell(at, curve.second, mark);
  *at++ = '\r';
  *at++ = '\n';
  return static_cast<std::size_t>(at - out);
}

void append_spreadsheet_row(std::string& out, const Row& curve, const Row& hyetograph,
                            double cumulative, SpreadsheetForm form) {
  // With cells of 32 bytes this is 5 * 34 + 6 = 176 bytes. The row has no terminating zero, so it
  // is appended by its length.
  char row[spreadsheet_row_capacity];
  out.append(row, write_spreadsheet_row(row, curve, hyetograph, cumulative, form));
}

void append_spreadsheet_row(std::string& out, std::span<const double> leading, const Row& curve,
                            const Row& hyetograph, double cumulative, SpreadsheetForm form) {
  char cells[cell_capacity + 3];
  for (double value : leading) {
    const std::size_t length =
        static_cast<std::size_t>(put_cell(cells, value, decimal_mark(form)) - cells);
    out.append(cells, length);
    // A separator follows each leading value, the last one too, because the row appended next
    // begins with a bare cell.
    out += field_separator(form);
  }
  append_spreadsheet_row(out, curve, hyetograph, cumulative, form);
}

std::string spreadsheet_rows_warning(std::uint64_t table_rows) {
  // The 1 is the header: 1048575 table rows still fit, while 1048576 leave one out and get the
  // singular wording.
  if (table_rows + 1 <= spreadsheet_row_limit) return "";
  std::uint64_t kept = spreadsheet_row_limit - 1;
  std::uint64_t cut = table_rows - kept;
  std::string after = ", depois da linha " + std::to_string(kept) + " da tabela, ";
  return "a planilha tem " + std::to_string(table_rows) +
         " linhas além do cabeçalho, e as planilhas (LibreOffice Calc, Excel) abrem no máximo " +
         std::to_string(spreadsheet_row_limit) + " linhas: " +
         (cut == 1 ? "a última" + after + "fica de fora"
                   : "as " + std::to_string(cut) + " últimas" + after + "ficam de fora");
}

}  // namespace grafico
