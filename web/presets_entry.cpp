// What the page shows of the program before any run: its built-in sets, as
// the menu offers them, and the names of the files a run writes.
#include <emscripten.h>

#include <string>

#include "hydrology/idf.h"
#include "json_text.h"
#include "textio/result_layout.h"

using web::append_string;

/// The built-in sets: the menu's choice and name, the published coefficients
/// and the values the computation uses, and their source.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pluvo_predefinicoes() {
  std::string json = "{\"fonte\":";
  append_string(json, hydrology::presets_source);
  json += ",\"conjuntos\":[";
  for (const hydrology::Preset& preset : hydrology::presets) {
    if (json.back() == '}') json += ',';
    json += "{\"municipio\":" + std::to_string(preset.municipio) + ",\"nome\":";
    append_string(json, preset.nome);
    const float published[] = {preset.k, preset.m, preset.b, preset.n};
    const hydrology::IdfCoefficients used = preset.widened();
    const double widened[] = {used.k, used.m, used.b, used.n};
    const char* names[] = {"k", "m", "b", "n"};
    json += ",\"publicados\":{";
    for (int i = 0; i < 4; ++i) {
      json += std::string(i ? "," : "") + "\"" + names[i] + "\":";
      web::append_published(json, published[i]);
    }
    json += "},\"usados\":{";
    for (int i = 0; i < 4; ++i) {
      json += std::string(i ? "," : "") + "\"" + names[i] + "\":";
      web::append_number(json, widened[i]);
    }
    json += "}}";
  }
  json += "]}";
  return web::hand_over(std::move(json));
}

/// The names of the files a run writes (pluvo-grafico names its own results:
/// pluvo_nome_do_resultado).
extern "C" EMSCRIPTEN_KEEPALIVE const char* pluvo_arquivos() {
  std::string json = "{\"curva\":";
  append_string(json, textio::curve_file_name);
  json += ",\"hietograma\":";
  append_string(json, textio::hyetograph_file_name);
  json += '}';
  return web::hand_over(std::move(json));
}
