// The IDF relation inside the page's module: the page's table and curves of
// intensities are the console's own computation, the same code and the same
// pow, so a cell holds the bytes the console prints for that T and t; its
// texts are the module's too, rounded as the report rounds, and the
// console's real field.
#include <emscripten.h>

#include <cmath>
#include <string>

#include "grafico/number_text.h"
#include "grafico/report_number.h"
#include "hydrology/idf.h"
#include "json_text.h"

// For a built-in set (1 or 2) its coefficients, as the console takes them,
// replace the ones given.
extern "C" EMSCRIPTEN_KEEPALIVE double pluvo_intensidade(int municipio, double k, double m,
                                                         double b, double n, double tempo_retorno,
                                                         double duracao) {
  hydrology::IdfCoefficients idf{k, m, b, n};
  hydrology::preset_coefficients(municipio, idf);
  return hydrology::design_rainfall(idf, tempo_retorno, duracao).intensidade;
}

// An intensity's two texts for the page's table, as JSON: "arredondada", two
// decimals by the report's own rounding ("1 234 567,12"), and "exata", the
// real field as the console writes it, without its blanks.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pluvo_textos_da_intensidade(double intensidade) {
  std::string json = "{\"arredondada\":";
  web::append_string(json, grafico::fixed_decimals(intensidade, 2));
  json += ",\"exata\":";
  web::append_real_field(json, intensidade);
  json += '}';
  return web::hand_over(std::move(json));
}

// The curves' marks of intensity, as JSON: 1, 2 and 5 times each power of
// ten from `menor` to `maior` (a thousandth beyond either end still in),
// each [value, its label as the figure writes one].
extern "C" EMSCRIPTEN_KEEPALIVE const char* pluvo_marcas_da_intensidade(double menor,
                                                                        double maior) {
  std::string json = "[";
  if (menor > 0 && maior >= menor && std::isfinite(maior)) {
    const int last = static_cast<int>(std::ceil(std::log10(maior)));
    for (int exponent = static_cast<int>(std::floor(std::log10(menor))); exponent <= last;
         ++exponent) {
      for (const long long mantissa : {1LL, 2LL, 5LL}) {
        const double value = static_cast<double>(mantissa) * std::pow(10.0, exponent);
        if (value < menor * 0.999 || value > maior * 1.001) continue;
        if (json.back() != '[') json += ',';
        json += '[';
        web::append_number(json, value);
        json += ',';
        web::append_string(json, grafico::label_decimal(mantissa, exponent));
        json += ']';
      }
    }
  }
  json += ']';
  return web::hand_over(std::move(json));
}
