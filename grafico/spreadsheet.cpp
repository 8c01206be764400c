#include "grafico/spreadsheet.h"

#include "grafico/number_text.h"

namespace grafico {

std::string spreadsheet_header() {
  return "\xEF\xBB\xBF"
         "Tempo (min);Altura do passo (mm);Altura acumulada (mm);"
         "Fração da duração;Fração da precipitação\r\n";
}

std::string spreadsheet_row(double time, double depth, double cumulative, double time_fraction,
                            double depth_fraction) {
  std::string row;
  append_spreadsheet_row(row, time, depth, cumulative, time_fraction, depth_fraction);
  return row;
}

void append_spreadsheet_row(std::string& out, double time, double depth, double cumulative,
                            double time_fraction, double depth_fraction) {
  char cell[cell_capacity];
  const double values[] = {time, depth, cumulative, time_fraction, depth_fraction};
  for (std::size_t i = 0; i < 5; ++i) {
    if (i != 0) out += ';';
    out.append(cell, cell_number(values[i], cell));
  }
  out += "\r\n";
}

}  // namespace grafico
