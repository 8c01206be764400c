#include "storm/design_storm.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace storm {

namespace {

// The shortest text that reads back as the same value, with a decimal comma.
std::string number_text(double value) {
  std::array<char, 32> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  std::string text(buffer.data(), end);
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

DesignStorm from_steps(const StormRequest& request, hydrology::DesignRainfall design,
                       const hydrology::StepDepths& steps) {
  const std::string label = storm_label(request);
  if (steps.falling_at) {
    throw StormRefused("Tormenta " + label + " recusada: a precipitação da IDF diminui com a " +
                       "duração a partir de " + number_text(*steps.falling_at) +
                       " min e os intervalos ficariam negativos (coeficientes fora da sua faixa)");
  }
  DesignStorm storm{
      design, build_tables_from_steps(request.duracao, request.intervalo, steps.depths), {}};
  if (steps.not_concave_from) {
    storm.warnings.push_back(
        "Aviso: tormenta " + label + ": a precipitação da IDF não é côncava a partir de " +
        number_text(*steps.not_concave_from) +
        " min; os blocos alternados não guardam a precipitação de cada janela a partir daí");
  }
  return storm;
}

}  // namespace

std::string storm_label(const StormRequest& request) {
  return "T = " + number_text(request.tempo_retorno) +
         " anos, D = " + number_text(request.duracao) + " min";
}

DesignStorm design_storm(const StormRequest& request) {
  const hydrology::DesignRainfall design =
      hydrology::design_rainfall(request.idf, request.tempo_retorno, request.duracao);
  const hydrology::MassCurve curve = hydrology::mass_curve(request.pattern);
  if (curve != nullptr) {
    return {
        design, build_tables(request.duracao, request.intervalo, design.precipitacao, curve), {}};
  }
  const hydrology::Intensity intensity =
      hydrology::intensity_of(request.idf, request.tempo_retorno);
  const hydrology::StepGrid grid{request.duracao, request.intervalo,
                                 step_count(request.duracao, request.intervalo)};
  if (request.pattern == hydrology::Pattern::blocos) {
    return from_steps(request, design,
                      hydrology::alternating_blocks(intensity, grid, request.pico));
  }
  return from_steps(request, design, hydrology::chicago(intensity, grid, request.pico));
}

}  // namespace storm
