// The design rainfall from the IDF relation i = k T^m / (t + b)^n.
#pragma once

namespace driver {

struct IdfCoefficients {
  double k = 0;
  double m = 0;
  double b = 0;
  double n = 0;
};

struct DesignRainfall {
  double intensidade;   // mm/h
  double precipitacao;  // mm over the whole duration
};

/// The built-in set for a choice of 1 (Tubarao) or 2 (Florianopolis); false
/// for any other choice.
bool preset_coefficients(int municipio, IdfCoefficients& coefficients);

/// In this order of operations, which fixes the last bits of the results:
/// s = b + t; a = pow(T, m) * k; d = pow(s, n); i = a / d; P = (t * i) / 60.
DesignRainfall design_rainfall(const IdfCoefficients& idf, double tempo_retorno, double duracao);

}  // namespace driver
