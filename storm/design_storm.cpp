/*
 * Makes a design storm by sampling a mass curve where the pattern has one, and otherwise by
 * computing step depths from the intensity. Both public overloads settle the design rainfall and
 * the intensity, then share storm_of. On the step path, from_steps turns what the depths report
 * into a refusal or a warning.
 */
#include "storm/design_storm.h"

#include "hydrology/portuguese_number.h"

namespace storm {

namespace {

DesignStorm from_steps(const StormRequest& request, hydrology::DesignRainfall design,
                       const hydrology::StepDepths& steps) {
  const std::string label = storm_label(request);
  // Checked before the tables are built, so negative depths never reach them.
  if (steps.falling_at) {
    throw StormRefused("a chuva " + label + " foi recusada: a precipitação da IDF diminui com a " +
                       "duração a partir de " + hydrology::portuguese_number(*steps.falling_at) +
                       " min e os intervalos ficariam negativos (coeficientes fora da sua faixa)");
  }
  DesignStorm storm{
      design, build_tables_from_steps(request.duracao, request.intervalo, steps.depths), {}};
  if (steps.not_concave_from) {
    storm.warnings.push_back(
        "a chuva " + label + ": a precipitação da IDF não é côncava a partir de " +
        hydrology::portuguese_number(*steps.not_concave_from) +
        " min; os blocos alternados não guardam a precipitação de cada janela a partir daí");
  }
  return storm;
}

// A Huff storm samples its quartile's curve; the others are made step by
// step from the intensity.
DesignStorm storm_of(const StormRequest& request, hydrology::DesignRainfall design,
                     const hydrology::Intensity& intensity) {
  const hydrology::MassCurve curve = hydrology::mass_curve(request.pattern);
  if (curve != nullptr) {
    return {
        design, build_tables(request.duracao, request.intervalo, design.precipitacao, curve), {}};
  }
  // Uses the same step_count as the table plan, because build_tables_from_steps throws unless
  // there is one depth a step: 60 min at 5 min is 12 depths and 13 rows.
  const hydrology::StepGrid grid{request.duracao, request.intervalo,
                                 step_count(request.duracao, request.intervalo)};
  if (request.pattern == hydrology::Pattern::blocos) {
    return from_steps(request, design,
                      hydrology::alternating_blocks(intensity, grid, request.pico));
  }
  // Takes every pattern without a curve except blocos, so a new one of that kind needs its own
  // branch above.
  return from_steps(request, design, hydrology::chicago(intensity, grid, request.pico));
}

}  // namespace

std::string storm_label(const StormRequest& request) {
  return "T = " + hydrology::portuguese_number(request.tempo_retorno) +
         " anos, D = " + hydrology::portuguese_number(request.duracao) + " min";
}

DesignStorm design_storm(const StormRequest& request) {
  // The console's path: design_rainfall, then the table builder.
  return storm_of(request,
                  hydrology::design_rainfall(request.idf, request.tempo_retorno, request.duracao),
                  hydrology::intensity_of(request.idf, request.tempo_retorno));
}

DesignStorm design_storm(const StormRequest& request, const hydrology::Intensity& intensity) {
  // On this path request.idf is not read: rainfall and steps both come from the intensity passed
  // in.
  const double intensidade = intensity(request.duracao);
  return storm_of(request, {intensidade, hydrology::depth_of(request.duracao, intensidade)},
                  intensity);
}

}  // namespace storm
