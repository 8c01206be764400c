// The IDF relation inside the page's module: the page's table and curves of
// intensities are the console's own computation, the same code and the same
// pow, so a cell holds the bytes the console prints for that T and t.
#include <emscripten.h>

#include "hydrology/idf.h"

// For a built-in set (1 or 2) its coefficients, as the console takes them,
// replace the ones given.
extern "C" EMSCRIPTEN_KEEPALIVE double pluvo_intensidade(int municipio, double k, double m,
                                                         double b, double n, double tempo_retorno,
                                                         double duracao) {
  hydrology::IdfCoefficients idf{k, m, b, n};
  hydrology::preset_coefficients(municipio, idf);
  return hydrology::design_rainfall(idf, tempo_retorno, duracao).intensidade;
}
