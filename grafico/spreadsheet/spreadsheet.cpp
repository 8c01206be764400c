#include "grafico/spreadsheet.h"

#include "grafico/quantity_names.h"
#include "grafico/spreadsheet_cell.h"

namespace grafico {

namespace {

char field_separator(SpreadsheetForm form) { return form == SpreadsheetForm::english ? ',' : ';'; }

char decimal_mark(SpreadsheetForm form) { return form == SpreadsheetForm::english ? '.' : ','; }

char* put_cell(char* out, double value, char mark) {
  *out++ = '"';
  out += cell_from_value(value, out, mark);
  *out++ = '"';
  return out;
}

}  // namespace

const std::array<std::string, spreadsheet_columns>& spreadsheet_column_names(SpreadsheetForm form) {
  using namespace std::string_literals;
  namespace en = quantity::english;
  static const std::array<std::string, spreadsheet_columns> portuguese = {
      quantity::time + " (min)"s,
      quantity::interval_depth + " (mm)"s,
      quantity::cumulative_depth + " (mm)"s,
      "Fração da duração",
      "Fração da precipitação",
      quantity::intensity + " (mm/h)"s};
  static const std::array<std::string, spreadsheet_columns> english = {
      en::time + " (min)"s,   en::interval_depth + " (mm)"s, en::cumulative_depth + " (mm)"s,
      "Fraction of duration", "Fraction of depth",           en::intensity + " (mm/h)"s};
  return form == SpreadsheetForm::english ? english : portuguese;
}

double interval_intensity(double depth, double start, double end) {
  return depth / ((end - start) / 60);
}

std::string spreadsheet_header(SpreadsheetForm form) { return spreadsheet_header(form, {}); }

std::string spreadsheet_header(SpreadsheetForm form, std::span<const std::string_view> leading) {
  std::string header = "\xEF\xBB\xBF";
  auto put_name = [&](std::string_view name) {
    if (header.size() > 3) header += field_separator(form);
    header += '"';
    header += name;
    header += '"';
  };
  for (std::string_view name : leading) put_name(name);
  for (const std::string& name : spreadsheet_column_names(form)) put_name(name);
  return header + "\r\n";
}

std::size_t write_spreadsheet_row(char* out, const Row& curve, const Row& hyetograph,
                                  double cumulative, std::optional<double> intensity,
                                  SpreadsheetForm form) {
  char separator = field_separator(form);
  char mark = decimal_mark(form);
  char* at = out;
  for (double value :
       {hyetograph.first, hyetograph.second, cumulative, curve.first, curve.second}) {
    at = put_cell(at, value, mark);
    *at++ = separator;
  }
  if (intensity) {
    at = put_cell(at, *intensity, mark);
  } else {
    *at++ = '"';  // the first row: no interval, an empty cell
    *at++ = '"';
  }
  *at++ = '\r';
  *at++ = '\n';
  return static_cast<std::size_t>(at - out);
}

void append_spreadsheet_row(std::string& out, const Row& curve, const Row& hyetograph,
                            double cumulative, std::optional<double> intensity,
                            SpreadsheetForm form) {
  char row[spreadsheet_row_capacity];
  out.append(row, write_spreadsheet_row(row, curve, hyetograph, cumulative, intensity, form));
}

void append_spreadsheet_row(std::string& out, std::span<const double> leading, const Row& curve,
                            const Row& hyetograph, double cumulative,
                            std::optional<double> intensity, SpreadsheetForm form) {
  char cells[cell_capacity + 3];
  for (double value : leading) {
    const std::size_t length =
        static_cast<std::size_t>(put_cell(cells, value, decimal_mark(form)) - cells);
    out.append(cells, length);
    out += field_separator(form);
  }
  append_spreadsheet_row(out, curve, hyetograph, cumulative, intensity, form);
}

std::string spreadsheet_rows_warning(std::uint64_t table_rows) {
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
