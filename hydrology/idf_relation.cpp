/*
 * Picks the set that holds at a duration, then applies that set's formula, so intensities, depths
 * and the function handed to the patterns share one path. The São Paulo form is scaled from mm/min
 * on the way out. A return period it cannot take yields NaN, not an error; refuses_return_period
 * lets a caller ask beforehand.
 */
#include "hydrology/idf_relation.h"

#include <cmath>
#include <limits>

#include "numeric/correctly_rounded_pow.h"

namespace hydrology {

namespace {

// In mm/min, as the tables print it. ln ln(T / (T - 1)) is the Gumbel
// reduced variate's form of the return period, defined for T > 1 only.
double daee_per_minute(const DaeeCoefficients& c, double tempo_retorno, double duracao) {
  // Negated so that a NaN return period is caught too.
  if (!(tempo_retorno > 1)) return std::numeric_limits<double>::quiet_NaN();
  const double first = c.A * numeric::correctly_rounded_pow(duracao + c.B, c.C);
  // For T = 10: ln(10/9) = 0.10536, and its ln is -2.2504.
  const double reduced = std::log(std::log(tempo_retorno / (tempo_retorno - 1)));
  const double second = c.D * numeric::correctly_rounded_pow(duracao + c.E, c.F);
  return first + second * (c.G + c.H * reduced);
}

}  // namespace

// The reference points into `relation`, which must outlive it. With a split at 60, 59.9 takes the
// first set and 60 the second.
const IdfSet& set_at(const IdfRelation& relation, double duracao) {
  if (relation.second && duracao >= relation.a_partir_de) return *relation.second;
  return relation.first;
}

bool is_daee(const IdfSet& set) { return std::holds_alternative<DaeeCoefficients>(set); }

double intensity(const IdfSet& set, double tempo_retorno, double duracao) {
  if (const auto* kmbn = std::get_if<IdfCoefficients>(&set)) {
    return intensity(*kmbn, tempo_retorno, duracao);
  }
  return daee_per_minute(std::get<DaeeCoefficients>(set), tempo_retorno, duracao) *
         minutes_per_hour;
}

double intensity(const IdfRelation& relation, double tempo_retorno, double duracao) {
  return intensity(set_at(relation, duracao), tempo_retorno, duracao);
}

DesignRainfall design_rainfall(const IdfRelation& relation, double tempo_retorno, double duracao) {
  const double intensidade = intensity(relation, tempo_retorno, duracao);
  return {intensidade, depth_of(duracao, intensidade)};
}

Intensity intensity_of(const IdfRelation& relation, double tempo_retorno) {
  // Captures the relation by value, so the function may outlive the caller's object.
  return [relation, tempo_retorno](double duracao) {
    return intensity(relation, tempo_retorno, duracao);
  };
}

bool refuses_return_period(const IdfRelation& relation, double tempo_retorno) {
  const bool daee = is_daee(relation.first) || (relation.second && is_daee(*relation.second));
  // One such set is enough, whichever range a storm's duration falls in.
  return daee && !(tempo_retorno > 1);
}

}  // namespace hydrology
