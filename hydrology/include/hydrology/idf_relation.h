// The forms the sources write an IDF relation in, as one type every pattern
// and the study take: i = k T^m / (t + b)^n, or the São Paulo state form
// i = A (t + B)^C + D (t + E)^F [G + H ln ln(T / (T - 1))] in mm/min; either
// in one duration range, or in two with the duration where the second starts.
#pragma once

#include <optional>
#include <variant>

#include "hydrology/idf.h"

namespace hydrology {

/// The São Paulo state form's eight coefficients, as its tables print them:
/// the intensity in mm/min, t in minutes, T in years.
struct DaeeCoefficients {
  double A = 0, B = 0, C = 0, D = 0, E = 0, F = 0, G = 0, H = 0;
};

/// One range's set, in either form.
using IdfSet = std::variant<IdfCoefficients, DaeeCoefficients>;

/// The relation: its first set, and a second one from `a_partir_de` minutes
/// on (that duration included).
struct IdfRelation {
  IdfSet first;
  std::optional<IdfSet> second;
  double a_partir_de = 0;  // minutes; meaningful with a second set

  IdfRelation() = default;
  // A single k, m, b, n set is a relation, so every caller of the console's
  // form keeps its words.
  IdfRelation(const IdfCoefficients& idf) : first(idf) {}  // NOLINT: implicit on purpose
  IdfRelation(const IdfSet& one, const std::optional<IdfSet>& two, double from)
      : first(one), second(two), a_partir_de(from) {}
};

/// mm/min to mm/h: the São Paulo form's intensity is multiplied by this once,
/// at the end.
inline constexpr double minutes_per_hour = 60;

/// The set that holds at a duration (minutes).
const IdfSet& set_at(const IdfRelation& relation, double duracao);

/// The intensity (mm/h) of one set. A k, m, b, n set computes it by
/// design_rainfall's own operations (bit for bit); the São Paulo form is
/// NaN for T <= 1, where ln ln(T / (T - 1)) is undefined.
double intensity(const IdfSet& set, double tempo_retorno, double duracao);

/// The intensity (mm/h) of the relation: of the set that holds at `duracao`.
double intensity(const IdfRelation& relation, double tempo_retorno, double duracao);

/// The design rainfall of a duration under the relation; for a single
/// k, m, b, n set it is design_rainfall's, bit for bit.
DesignRainfall design_rainfall(const IdfRelation& relation, double tempo_retorno, double duracao);

/// The relation's intensity of one return period, for the patterns.
Intensity intensity_of(const IdfRelation& relation, double tempo_retorno);

/// Whether a set or the relation uses the São Paulo form, which refuses
/// T <= 1.
bool is_daee(const IdfSet& set);
bool refuses_return_period(const IdfRelation& relation, double tempo_retorno);

}  // namespace hydrology
