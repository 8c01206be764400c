// The IDF relation i = k T^m / (t + b)^n: the design rainfall of a duration,
// the built-in sets, and the intensity as a function of the duration that
// every storm pattern takes.
#pragma once

#include <functional>
#include <string>

namespace hydrology {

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

/// A built-in set: the menu's choice and name, and the published
/// coefficients, single-precision constants whose widened values enter the
/// computation.
struct Preset {
  int municipio;
  const char* nome;  // as the menu writes it
  float k, m, b, n;
  IdfCoefficients widened() const {
    return {static_cast<double>(k), static_cast<double>(m), static_cast<double>(b),
            static_cast<double>(n)};
  }
};

/// Tubarao and Florianopolis, and where their coefficients come from.
inline constexpr Preset presets[] = {
    {1, "Tubarao", 1123.22f, 0.194f, 14.685f, 0.792f},
    {2, "Florianopolis", 222.0f, 0.1648f, 0.0f, 0.3835f},
};
inline constexpr const char* presets_source = "(Vuxo, 2011)";

/// The shortest decimal that names a built-in single-precision constant, as
/// the source publishes it ("0.194", not the widened 0.194000005...), with a
/// point.
std::string published_text(float value);

/// The built-in set for a choice of 1 (Tubarao) or 2 (Florianopolis); false
/// for any other choice.
bool preset_coefficients(int municipio, IdfCoefficients& coefficients);

/// In this order of operations, which fixes the last bits of the results:
/// s = b + t; a = pow(T, m) * k; d = pow(s, n); i = a / d; P = (t * i) / 60,
/// each pow the program's own, correctly rounded, so the same on every platform.
DesignRainfall design_rainfall(const IdfCoefficients& idf, double tempo_retorno, double duracao);

/// The intensity (mm/h) of a duration (minutes), by design_rainfall's own
/// operations: its intensidade, bit for bit.
double intensity(const IdfCoefficients& idf, double tempo_retorno, double duracao);

/// An intensity (mm/h) as a function of the duration (minutes): what every
/// storm pattern takes, so that another form of the IDF relation plugs into
/// all of them.
using Intensity = std::function<double(double duracao)>;

/// The intensity of one return period under a coefficient set.
Intensity intensity_of(const IdfCoefficients& idf, double tempo_retorno);

/// The depth (mm) of a duration (minutes) at an intensity (mm/h), as
/// design_rainfall computes it: (t * i) / 60.
double depth_of(double duracao, double intensidade);

}  // namespace hydrology
