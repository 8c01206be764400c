// What the page shows of the program before any run, in one answer: the
// menu's choices (the built-in sets and the generic one), the names of the
// files a run writes, pluvo-grafico's results by number, and the return
// periods and durations of the IDF table.
#include <emscripten.h>

#include <cstddef>
#include <string>

#include "driver/dialogue.h"
#include "estudo/study_request.h"
#include "hydrology/idf.h"
#include "idf_table.h"
#include "json_text.h"
#include "page_results.h"
#include "textio/result_layout.h"

namespace {

using web::append_number;
using web::append_string;

// The built-in sets: the menu's choice, the menu's name and the place's, the
// published coefficients and the values the computation uses, and their
// source; and the menu's choice of typed coefficients.
void append_presets(std::string& json) {
  json += "{\"fonte\":";
  append_string(json, hydrology::presets_source);
  json += ",\"generico\":" + std::to_string(driver::generic_choice);
  json += ",\"conjuntos\":[";
  std::size_t index = 0;
  for (const hydrology::Preset& preset : hydrology::presets) {
    if (json.back() == '}') json += ',';
    json += "{\"municipio\":" + std::to_string(preset.municipio) + ",\"nome\":";
    append_string(json, preset.nome);
    json += ",\"lugar\":";
    append_string(json, estudo::municipality_name(index++));
    const float published[] = {preset.k, preset.m, preset.b, preset.n};
    const hydrology::IdfCoefficients used = preset.widened();
    const double widened[] = {used.k, used.m, used.b, used.n};
    const char* names[] = {"k", "m", "b", "n"};
    json += ",\"publicados\":{";
    for (int i = 0; i < 4; ++i) {
      json += std::string(i ? "," : "") + "\"" + names[i] + "\":";
      json += hydrology::published_text(published[i]);  // a JSON number as it is
    }
    json += "},\"usados\":{";
    for (int i = 0; i < 4; ++i) {
      json += std::string(i ? "," : "") + "\"" + names[i] + "\":";
      append_number(json, widened[i]);
    }
    json += "}}";
  }
  json += "]}";
}

void append_numbers(std::string& json, const double* first, const double* last) {
  json += '[';
  for (const double* value = first; value != last; ++value) {
    if (value != first) json += ',';
    append_number(json, *value);
  }
  json += ']';
}

}  // namespace

/// {predefinicoes, arquivos: {curva, hietograma}, resultados: {NAME: number},
/// idf: {tempos, duracoes, marcasDaDuracao}}; pluvo-grafico names its own
/// results (pluvo_nome_do_resultado).
extern "C" EMSCRIPTEN_KEEPALIVE const char* pluvo_programa() {
  std::string json = "{\"predefinicoes\":";
  append_presets(json);
  json += ",\"arquivos\":{\"curva\":";
  append_string(json, textio::curve_file_name);
  json += ",\"hietograma\":";
  append_string(json, textio::hyetograph_file_name);
  json += "},\"resultados\":{";
  for (std::size_t i = 0; i < std::size(web::page_results); ++i) {
    if (i > 0) json += ',';
    append_string(json, web::page_results[i].name);
    json += ':' + std::to_string(i);
  }
  json += "},\"idf\":{\"tempos\":";
  append_numbers(json, std::begin(web::idf_table_return_periods),
                 std::end(web::idf_table_return_periods));
  json += ",\"duracoes\":";
  append_numbers(json, std::begin(web::idf_table_durations), std::end(web::idf_table_durations));
  json += ",\"marcasDaDuracao\":";
  append_numbers(json, std::begin(web::idf_axis_durations), std::end(web::idf_axis_durations));
  json += "}}";
  return web::hand_over(std::move(json));
}
