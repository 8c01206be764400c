// A run of pluvo's main as the page sees it: before main the page asks to be
// told the run's numbers, its progress and, once written, its rows, which it
// then reads one at a time as the files show them.
#include <emscripten.h>

#include <cstdint>
#include <string>

#include "driver/run_observer.h"
#include "file_room.h"
#include "grafico/report_number.h"
#include "hydrology/idf.h"
#include "json_text.h"
#include "storm/huff_tables.h"
#include "textio/result_layout.h"

namespace {

using web::append_real_field;
using web::hand_over;

// The tables, while the observer hears that they are written.
const storm::HuffTables* written_tables = nullptr;

EM_JS(void, tell_design_rainfall, (const char* json),
      { Module["observador"].numeros(JSON.parse(UTF8ToString(json))); });
EM_JS(void, tell_rows_written, (double written, double total),
      { Module["observador"].progresso(written, total); });
EM_JS(void, tell_files_written, (double rows), { Module["observador"].tabelas(rows); });

// Both numbers as the console prints them, and rounded as a report reads
// them ("43,18"), by the report's own rounding.
void design_rainfall_known(const hydrology::DesignRainfall& rainfall) {
  std::string json = "{\"intensidade\":";
  append_real_field(json, rainfall.intensidade);
  json += ",\"precipitacao\":";
  append_real_field(json, rainfall.precipitacao);
  json += ",\"intensidadeArredondada\":\"" + grafico::fixed_decimals(rainfall.intensidade, 2);
  json += "\",\"precipitacaoArredondada\":\"" + grafico::fixed_decimals(rainfall.precipitacao, 2);
  json += "\"}";
  tell_design_rainfall(json.c_str());
}

// Both files' rows: the curve's, then the hyetograph's. A file that has its
// first rows gets its whole length.
void rows_written(std::size_t written, std::size_t total) {
  const std::size_t rows = total / 2;
  const bool in_curve = written < rows;
  const std::size_t in_file = in_curve ? written : written - rows;
  if (in_file > 0 && in_file < rows) {
    web::make_room_for_rows(in_curve ? textio::curve_file_name : textio::hyetograph_file_name,
                            rows);
  }
  tell_rows_written(static_cast<double>(written), static_cast<double>(total));
}

void files_written(const storm::HuffTables& tables) {
  written_tables = &tables;
  tell_files_written(static_cast<double>(tables.rows));
  written_tables = nullptr;
}

}  // namespace

extern "C" {

/// Before main: the run tells Module.observador its numbers, its progress
/// and, once written, its rows; a file may hold at most `capacidade` bytes
/// (0: what the page can be handed).
EMSCRIPTEN_KEEPALIVE void pluvo_observar(double capacidade) {
  driver::observe_runs({design_rainfall_known, rows_written, files_written});
  web::limit_file_capacity(capacidade > 0 ? static_cast<std::uint64_t>(capacidade) : 0);
}

/// Row `linha` (from 0) of both tables as the files show it, while the
/// observer hears that they are written: ["t/d", "P/Ptotal", "t", "P"].
EMSCRIPTEN_KEEPALIVE const char* pluvo_linha_da_tabela(double linha) {
  if (written_tables == nullptr || !(linha >= 0) ||
      linha >= static_cast<double>(written_tables->rows))
    return hand_over("null");
  const std::size_t row = static_cast<std::size_t>(linha);
  std::string json = "[";
  append_real_field(json, written_tables->hufa[row].time);
  json += ',';
  append_real_field(json, written_tables->hufa[row].depth);
  json += ',';
  append_real_field(json, written_tables->iet[row].time);
  json += ',';
  append_real_field(json, written_tables->iet[row].depth);
  json += ']';
  return hand_over(std::move(json));
}

}  // extern "C"
