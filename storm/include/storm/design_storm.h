// The design storm of a request: its rainfall from the IDF relation and its
// two tables in the pattern asked for.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "hydrology/idf.h"
#include "hydrology/patterns.h"
#include "storm/huff_tables.h"

namespace storm {

struct StormRequest {
  hydrology::IdfCoefficients idf;
  double tempo_retorno;  // years
  double duracao;        // minutes
  double intervalo;      // minutes, divides duracao (the caller checks)
  hydrology::Pattern pattern = hydrology::Pattern::huff4;
  double pico = 0.5;  // fraction of the duration before the peak (blocos, chicago)
};

struct DesignStorm {
  hydrology::DesignRainfall design;  // intensity (mm/h) and depth (mm)
  HuffTables tables;                 // hufa (t/td, cumulative fraction) and iet (minutes,
                                     // step depth; row 0 is time 0, depth 0)
  // Portuguese, in lower case: a program puts its name and "aviso:" in front.
  std::vector<std::string> warnings;
};

/// A storm that cannot be made; what() is the Portuguese message naming it,
/// in lower case for the program's name in front.
class StormRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The storm of a request. For huff4 it is the console's path (design_rainfall,
/// then build_tables), so its tables are the console's, bit for bit. Throws
/// StormRefused when the steps would turn negative.
DesignStorm design_storm(const StormRequest& request);

/// The storm of a request under another form of the IDF relation than its
/// coefficients: the design rainfall is that form's at the duration. With
/// the request's own relation it is the storm above, bit for bit.
DesignStorm design_storm(const StormRequest& request, const hydrology::Intensity& intensity);

/// "T = 10 anos, D = 60 min": the storm as its messages name it.
std::string storm_label(const StormRequest& request);

}  // namespace storm
