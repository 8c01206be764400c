/*
 * Evaluates the intensity relation k T^m / (D + b)^n, turns intensities into depths, looks up
 * preset coefficients and prints single-precision values in plain decimal notation. The intensity
 * function is the base: design_rainfall and the callable from intensity_of both go through it, so
 * they agree to the last bit.
 */
#include "hydrology/idf.h"

#include <cmath>
#include <cstddef>

#include "numeric/correctly_rounded_pow.h"
#include "numeric/decimal_digits.h"

namespace hydrology {

std::string published_text(float value) {
  // Also catches negative zero, which is printed without a sign.
  if (value == 0) return "0";
  const numeric::RoundedDigits digits = numeric::shortest_single_digits(std::fabs(value));
  const std::string significand = std::to_string(digits.significand);
  const int point = digits.exponent + 1;  // digits before the point
  // Built by appending: GCC 12 takes an insert here for an overlapping copy.
  std::string text(value < 0 ? "-" : "");
  // Digits 1234 with exponent -2 give point -1 and "0.01234"; with exponent 1, "12.34"; with
  // exponent 5, "123400".
  if (point <= 0) {
    text.append("0.").append(static_cast<std::size_t>(-point), '0').append(significand);
  } else if (static_cast<std::size_t>(point) >= significand.size()) {
    text.append(significand).append(static_cast<std::size_t>(point) - significand.size(), '0');
  } else {
    const auto whole = static_cast<std::size_t>(point);
    text.append(significand, 0, whole).append(".").append(significand, whole);
  }
  return text;
}

// On false, coefficients is left untouched.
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

// Minutes times mm/h over 60 gives mm: 30 min at 50 mm/h is 25 mm.
double depth_of(double duracao, double intensidade) { return (duracao * intensidade) / 60; }

DesignRainfall design_rainfall(const IdfCoefficients& idf, double tempo_retorno, double duracao) {
  double intensidade = intensity(idf, tempo_retorno, duracao);
  return {intensidade, depth_of(duracao, intensidade)};
}

Intensity intensity_of(const IdfCoefficients& idf, double tempo_retorno) {
  // Captured by value, so the callable may outlive the arguments.
  return [idf, tempo_retorno](double duracao) { return intensity(idf, tempo_retorno, duracao); };
}

}  // namespace hydrology
