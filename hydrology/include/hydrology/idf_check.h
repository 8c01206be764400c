// The check of a coefficient set against what Brazilian sources publish, and
// of a storm against the durations and return periods its set was fitted
// for. A finding is a warning: it never stops a run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hydrology/idf_relation.h"

namespace hydrology {

/// A closed range [from, to].
struct Range {
  double from = 0;
  double to = 0;
};

/// What a set says it was fitted for; empty when its source says nothing.
struct Validity {
  std::optional<Range> duracoes;        // minutes
  std::optional<Range> tempos_retorno;  // years
};

/// The bounds a set is held to; their sources are written beside their
/// values in idf_check.cpp.
struct CheckBounds {
  Range m, n, b;
  Range intensidade_10_60;  // mm/h, T = 10 years, t = 60 minutes
  Range razao_5_60;         // i(5 min) / i(60 min), T = 10 years
  double salto_divisao;     // largest relative jump between two ranges at their split
};
const CheckBounds& check_bounds();

/// Each finding of the relation in Portuguese, with no prefix: the value,
/// the bound and the likeliest cause ("m = 22 fora de 0,05 a 0,4: a vírgula
/// separou os valores? use o ponto decimal"). Empty when the set passes.
std::vector<std::string> check_relation(const IdfRelation& relation);

/// The findings of one storm against the set's validity.
std::vector<std::string> check_storm(const Validity& validity, double tempo_retorno,
                                     double duracao);

}  // namespace hydrology
