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
  return cell_number(time) + ";" + cell_number(depth) + ";" + cell_number(cumulative) + ";" +
         cell_number(time_fraction) + ";" + cell_number(depth_fraction) + "\r\n";
}

}  // namespace grafico
