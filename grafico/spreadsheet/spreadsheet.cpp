/*
 * Writes the table as quoted cells split by ';'. The row is built in a caller's buffer by
 * write_spreadsheet_row, which append_spreadsheet_row calls with one of its own.
 */
#include "grafico/spreadsheet.h"

#include "grafico/spreadsheet_cell.h"

namespace grafico {

std::string spreadsheet_header() {
  return "\xEF\xBB\xBF"
         "\"Tempo (min)\";\"Altura do intervalo (mm)\";\"Altura acumulada (mm)\";"
         "\"Fração da duração\";\"Fração da precipitação\"\r\n";
}

namespace {

// Returns the place after the closing quote, where the next byte goes. The two quotes come on top
// of cell_capacity.
char* put_cell(char* out, double value) {
  *out++ = '"';
  out += cell_from_value(value, out);
  *out++ = '"';
  return out;
}

}  // namespace

std::size_t write_spreadsheet_row(char* out, const Row& curve, const Row& hyetograph,
                                  double cumulative) {
  char* at = put_cell(out, hyetograph.first);
  *at++ = ';';
  at = put_cell(at, hyetograph.second);
  *at++ = ';';
  at = put_cell(at, cumulative);
  *at++ = ';';
  at = put_cell(at, curve.first);
  *at++ = ';';
  at = put_cell(at, curve.second);
  *at++ = '\r';
  *at++ = '\n';
  return static_cast<std::size_t>(at - out);
}

void append_spreadsheet_row(std::string& out, const Row& curve, const Row& hyetograph,
                            double cumulative) {
  // On the stack and sized for the longest row, so only `out` may need to grow.
  char row[spreadsheet_row_capacity];
  out.append(row, write_spreadsheet_row(row, curve, hyetograph, cumulative));
}

}  // namespace grafico
