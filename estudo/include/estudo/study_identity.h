// How the study and each of its storms are named in every output: the
// figures' titles and subtitles, the report's headings, the SWMM comments.
#pragma once

#include <string>
#include <vector>

#include "estudo/study_request.h"

namespace estudo {

/// "k = 1123,22, m = 0,194, b = 14,685, n = 0,792".
std::string coefficients_text(const StudyRequest& request);

/// The form of the relation, as the report states it, with the São Paulo
/// form's conversion to mm/h.
std::string relation_text(const StudyRequest& request);

/// "Tubarão (Vuxo, 2011)", or "k = 1123,22, m = 0,194, b = 14,685, n = 0,792"
/// with the source after it when one was given.
std::string place_text(const StudyRequest& request);

/// The pattern as a title says it, with the peak's place for the patterns
/// that have one ("blocos alternados, pico a 0,5 da duração").
std::string pattern_text(const StudyRequest& request);

/// A fraction of the duration for a Portuguese text ("0,375").
std::string peak_text(double pico);

/// A typed number for a Portuguese text: its decimal comma ("2,5").
std::string portuguese(const TypedNumber& number);

/// The storm's identity in one line: place, return period, duration, step,
/// pattern.
std::string storm_identity(const StudyRequest& request, const TypedNumber& tempo_retorno,
                           const TypedNumber& duracao);

/// The study's identity in one line: place, pattern, step.
std::string study_identity(const StudyRequest& request);

/// The figure's title for one storm, and the parts it puts before the
/// tables' own in its subtitle.
std::string figure_title(const StudyRequest& request, const TypedNumber& tempo_retorno,
                         const TypedNumber& duracao);
std::vector<std::string> figure_known_parts(const StudyRequest& request,
                                            const TypedNumber& tempo_retorno);

}  // namespace estudo
