// The storm's quantities as every output names them, for the page's own
// headings: one name for each, the figure's, the report's and the
// spreadsheets'.
#include <emscripten.h>

#include <string>
#include <utility>

#include "grafico/quantity_names.h"
#include "json_text.h"

/// {"tempo", "alturaDoIntervalo", "alturaAcumulada", "intensidade"}: the
/// names, without their units.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pluvo_nomes_das_grandezas() {
  namespace quantity = grafico::quantity;
  const std::pair<const char*, const char*> names[] = {
      {"tempo", quantity::time},
      {"alturaDoIntervalo", quantity::interval_depth},
      {"alturaAcumulada", quantity::cumulative_depth},
      {"intensidade", quantity::intensity},
  };
  std::string json = "{";
  for (const auto& [key, name] : names) {
    if (json.size() > 1) json += ',';
    web::append_string(json, key);
    json += ':';
    web::append_string(json, name);
  }
  json += '}';
  return web::hand_over(std::move(json));
}
