#include "driver/design_rainfall.h"

#include <cmath>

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
  double a = std::pow(tempo_retorno, idf.m);
  a = a * idf.k;
  double d = std::pow(s, idf.n);
  double intensidade = a / d;
  double precipitacao = (duracao * intensidade) / 60;
  return {intensidade, precipitacao};
}

}  // namespace driver
