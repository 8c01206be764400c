#include "hydrology/idf.h"

#include "numeric/correctly_rounded_pow.h"

namespace hydrology {

bool preset_coefficients(int municipio, IdfCoefficients& coefficients) {
  for (const Preset& preset : presets) {
    if (preset.municipio == municipio) {
      coefficients = preset.widened();
      return true;
    }
  }
  return false;
}

double intensity(const IdfCoefficients& idf, double tempo_retorno, double duracao) {
  double s = idf.b + duracao;
  double a = numeric::correctly_rounded_pow(tempo_retorno, idf.m);
  a = a * idf.k;
  double d = numeric::correctly_rounded_pow(s, idf.n);
  return a / d;
}

double depth_of(double duracao, double intensidade) { return (duracao * intensidade) / 60; }

DesignRainfall design_rainfall(const IdfCoefficients& idf, double tempo_retorno, double duracao) {
  double intensidade = intensity(idf, tempo_retorno, duracao);
  return {intensidade, depth_of(duracao, intensidade)};
}

Intensity intensity_of(const IdfCoefficients& idf, double tempo_retorno) {
  return [idf, tempo_retorno](double duracao) { return intensity(idf, tempo_retorno, duracao); };
}

}  // namespace hydrology
