// The study's check of its coefficient set and of its storms against the
// set's validity, in the words standard error, the page and the report use.
#pragma once

#include <string>
#include <vector>

#include "estudo/study_request.h"

namespace estudo {

/// The start of every line of the check on standard error, so that scripts
/// tell them from the program's other notes.
inline constexpr const char* check_prefix = "conferência: ";

/// The relation the storms of a request take, in whichever form it came.
hydrology::IdfRelation relation_of(const StudyRequest& request);

/// Every finding of the check, without the prefix: the set's, then each
/// storm's outside the validity. Empty with --sem-conferencia or when all
/// pass.
std::vector<std::string> check_findings(const StudyRequest& request);

/// The report's line "Conferência dos coeficientes": the findings, or that
/// the set passed, or that the check was turned off.
std::string check_summary(const StudyRequest& request, const std::vector<std::string>& findings);

}  // namespace estudo
