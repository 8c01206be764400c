// The whole study in memory: every storm's tables, figure and the outputs
// asked for, as named files, and the notes for standard error. Nothing here
// touches a file: the native program commits the outputs together, the page
// hands them to the browser.
#pragma once

#include <string>
#include <vector>

#include "estudo/study_request.h"

namespace estudo {

struct NamedOutput {
  std::string name;   // a file name, no folder
  std::string bytes;  // its whole content
};

/// One line of the summary table: a storm and its figures.
struct StormLine {
  TypedNumber tempo_retorno;
  TypedNumber duracao;
  double intensidade = 0;   // mm/h, of the design rainfall
  double precipitacao = 0;  // mm
  double maior_altura = 0;  // mm, of the largest interval
  double maior_inicio = 0;  // min, where that interval starts
  double maior_fim = 0;     // min, where it ends
};

struct StudyResult {
  bool made = false;    // false: `problem` says why, and nothing is to be written
  std::string problem;  // Portuguese, naming the storm
  std::vector<NamedOutput> outputs;
  std::vector<StormLine> summary;  // in the order of the storms
  std::vector<std::string> notes;  // warnings for standard error, Portuguese
  /// The check's findings, without their prefix, for the page to show
  /// before the run as the program writes them before its storms.
  std::vector<std::string> conferencia;
};

/// Every storm of `request` (return periods outer, durations inner) and
/// every output it asks for.
StudyResult make_study(const StudyRequest& request);

}  // namespace estudo
