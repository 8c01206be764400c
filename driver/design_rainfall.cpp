/*
 * Looks up built-in IDF coefficients by menu number and turns coefficients, return period and
 * duration into the intensity and depth of the design rainfall.
 */
#include "driver/design_rainfall.h"

#include "textio/correctly_rounded_pow.h"

namespace driver {

bool preset_coefficients(int municipio, IdfCoefficients& coefficients) {
  for (const Preset& preset : presets) {
    if (preset.municipio == municipio) {
      coefficients = preset.widened();
      return true;
    }
  }
  return false;
}

DesignRainfall design_rainfall(const IdfCoefficients& idf, double tempo_retorno, double duracao) {
  double s = idf.b + duracao;
  double a = textio::correctly_rounded_pow(tempo_retorno, idf.m);
  a = a * idf.k;
  double d = textio::correctly_rounded_pow(s, idf.n);
  double intensidade = a / d;
  // Intensity is per hour but the duration is in minutes: 30 mm/h over 90 minutes gives 45 mm.
  double precipitacao = (duracao * intensidade) / 60;
  return {intensidade, precipitacao};
}

}  // namespace driver
