#include "driver/design_rainfall.h"

#include <cmath>

namespace driver {

namespace {
// The published coefficients are single-precision constants; their widened
// values, not the nearest doubles, enter the computation.
constexpr double widened(float value) { return static_cast<double>(value); }

constexpr IdfCoefficients tubarao{widened(1123.22f), widened(0.194f), widened(14.685f),
                                  widened(0.792f)};
constexpr IdfCoefficients florianopolis{222.0, widened(0.1648f), 0.0, widened(0.3835f)};
}  // namespace

bool preset_coefficients(int municipio, IdfCoefficients& coefficients) {
  if (municipio == 1) {
    coefficients = tubarao;
    return true;
  }
  if (municipio == 2) {
    coefficients = florianopolis;
    return true;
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
