// What the tests of the storm patterns share: a built-in coefficient set, a
// grid of whole steps, the storms every pattern's properties are tried on,
// and a storm's depths held against depths worked out elsewhere.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hydrology/idf.h"
#include "hydrology/step_depths.h"

namespace support {

inline hydrology::IdfCoefficients preset(int municipio) {
  hydrology::IdfCoefficients idf;
  hydrology::preset_coefficients(municipio, idf);
  return idf;
}

inline hydrology::StepGrid grid_of(double duracao, double intervalo) {
  return {duracao, intervalo, static_cast<std::int32_t>(duracao / intervalo)};
}

/// The IDF depth (mm) of a window of `minutes`, design_rainfall's.
inline double design_depth(const hydrology::IdfCoefficients& idf, double tempo_retorno,
                           double minutes) {
  return hydrology::design_rainfall(idf, tempo_retorno, minutes).precipitacao;
}

struct PatternCase {
  int municipio;  // the built-in set
  double tempo_retorno, duracao, intervalo, pico;
  hydrology::IdfCoefficients idf() const { return preset(municipio); }
  hydrology::StepGrid grid() const { return grid_of(duracao, intervalo); }
  std::string name() const {
    return "set " + std::to_string(municipio) + ", T " + std::to_string(tempo_retorno) + ", D " +
           std::to_string(duracao) + " / " + std::to_string(intervalo) + ", r " +
           std::to_string(pico);
  }
};

/// Storms of both built-in sets, from 20 minutes to a day in steps of 1 to
/// 15 minutes (1 to 96 steps, some that 8 divides and some not), each with
/// the peak at 0, 0.375, 0.5 and 1 of the duration.
inline std::vector<PatternCase> pattern_cases() {
  struct Storm {
    int municipio;
    double tempo_retorno, duracao, intervalo;
  };
  const Storm storms[] = {{1, 10, 60, 5}, {1, 2, 120, 5},   {1, 100, 40, 10},   {1, 25, 1440, 15},
                          {2, 5, 64, 1},  {2, 50, 320, 10}, {1, 2.33, 20, 2.5}, {2, 10, 10, 10}};
  std::vector<PatternCase> cases;
  for (const Storm& s : storms) {
    for (double pico : {0.0, 0.375, 0.5, 1.0}) {
      cases.push_back({s.municipio, s.tempo_retorno, s.duracao, s.intervalo, pico});
    }
  }
  return cases;
}

/// Every depth within `tolerance` of its expected value, the first that is
/// not named with its step (from 1).
inline testing::AssertionResult depths_near(const std::vector<double>& actual,
                                            const std::vector<double>& expected, double tolerance) {
  if (actual.size() != expected.size()) {
    return testing::AssertionFailure() << actual.size() << " steps, not " << expected.size();
  }
  for (std::size_t k = 0; k < expected.size(); ++k) {
    if (!(std::fabs(actual[k] - expected[k]) <= tolerance)) {
      return testing::AssertionFailure()
             << "step " << k + 1 << ": " << actual[k] << ", not " << expected[k];
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace support
