// Closed outputs put in place as one step, as a rollback journal would:
// each file they replace is kept under a name of its own until every new
// one is in place, the ending signals are held off meanwhile, and when a
// rename fails or a signal came, the files put in place so far are put back
// as they were. Either every output is new, or every output is as before;
// only when putting back fails too does the run say which outputs are new,
// which as before, and where each old file is kept (never removed then).
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <system_error>
#include <vector>

#include "grafico/replacing_file.h"

namespace grafico {

/// How a temporary replaces its target; a test gives one that fails.
using RenameStep = std::function<void(const std::filesystem::path& from,
                                      const std::filesystem::path& to, std::error_code& error)>;

/// Puts the closed files in place together; null entries are skipped.
/// Returns true when every one replaced its target. False, with every
/// target as before, when one target cannot be replaced (a folder in its
/// place; `problem` names it) or a rename fails (`problem` names its target
/// and the reason); false with `problem` empty when an ending signal came
/// meanwhile, which is handled once the targets are as before, and ends the
/// run. When a target cannot be put back, `problem` goes on with a line for
/// each such target, then the lines "novos: ", "como antes: " and
/// "ausentes: " (those present); with a signal it is told before the
/// signal ends the run.
bool commit_together(std::initializer_list<ReplacingFile*> files, std::string& problem);
/// The same for a number of files known only at run time (a study's).
bool commit_together(const std::vector<ReplacingFile*>& files, std::string& problem);
bool commit_together(const std::vector<ReplacingFile*>& files, std::string& problem,
                     const RenameStep& rename);

}  // namespace grafico
