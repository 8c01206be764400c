/*
 * Writes the table as unquoted cells split by ';', in the order of the header. A cell is made from
 * the field's own text where possible, otherwise from its value.
 */
#include "grafico/spreadsheet.h"

#include "grafico/spreadsheet_cell.h"

namespace grafico {

std::string spreadsheet_header() {
  return "\xEF\xBB\xBF"
         "Tempo (min);Altura do passo (mm);Altura acumulada (mm);"
         "Fração da duração;Fração da precipitação\r\n";
}

namespace {

void append_cell(std::string& out, double value, std::string_view text) {
  char cell[cell_capacity];
  std::size_t length = text.empty() ? 0 : cell_from_field_text(text, cell);
  // Zero means that there was no text or that it gave no cell.
  if (length == 0) length = cell_from_value(value, cell);
  out.append(cell, length);
}

}  // namespace

void append_spreadsheet_row(std::string& out, const Row& curve, const Row& hyetograph,
                            double cumulative) {
  append_cell(out, hyetograph.first, hyetograph.first_text);
  out += ';';
  append_cell(out, hyetograph.second, hyetograph.second_text);
  out += ';';
  // The running sum comes with no field text, so its value is formatted.
  append_cell(out, cumulative, {});
  out += ';';
  append_cell(out, curve.first, curve.first_text);
  out += ';';
  append_cell(out, curve.second, curve.second_text);
  out += "\r\n";
}

}  // namespace grafico
