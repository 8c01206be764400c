#include "grafico/commit.h"

#include <cerrno>

#include "grafico/console.h"
#include "grafico/system_error_text.h"
#include "platform/file_names.h"
#include "platform/platform.h"

namespace grafico {

namespace fs = std::filesystem;

namespace {

constexpr int most_attempts = 100;

// One output on its way into place.
struct Step {
  ReplacingFile* file = nullptr;
  fs::path backup;             // the file it replaces, kept; empty when none
  bool backup_linked = false;  // kept as a second link: the target stayed
  bool placed = false;
  bool restored = false;  // as before once put back
};

std::string cannot_write(const std::string& target, const std::string& reason) {
  return "não foi possível gravar " + in_quotes(target) + ": " + reason;
}

// Keeps the target under a fresh name beside it: a second link where the
// file system has them (the target never goes missing), else a rename.
bool keep_old(Step& step, std::string& problem) {
  const fs::path target = platform::file_path(step.file->target());
  std::error_code error;
  if (!fs::exists(fs::symlink_status(target, error))) return true;
  fs::path folder = target.parent_path();
  for (int attempt = 0; attempt < most_attempts; ++attempt) {
    fs::path backup = folder / random_temporary_name();
    fs::create_hard_link(target, backup, error);
    if (!error) {
      step.backup = backup;
      step.backup_linked = true;
      return true;
    }
    if (error == std::errc::file_exists) continue;
    // No second links here: the old file moves aside (a name taken
    // meanwhile is replaced, never followed).
    if (fs::exists(fs::symlink_status(backup, error))) continue;
    fs::rename(target, backup, error);
    if (!error) {
      step.backup = backup;
      return true;
    }
    problem = cannot_write(step.file->target(), system_error_text(error));
    return false;
  }
  problem = "não foi possível criar um arquivo temporário para " + in_quotes(step.file->target());
  return false;
}

// Every target as before, last step first. A step whose old file cannot be
// put back keeps it where it was kept, and is told in `failures`, one line
// each, with what the target holds now.
void put_back(std::vector<Step>& steps, std::string& failures) {
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    std::error_code error;
    const fs::path target = platform::file_path(step->file->target());
    std::string now;  // what the target holds when it cannot be put back
    if (step->placed || !step->backup_linked) {
      if (!step->backup.empty()) {
        fs::rename(step->backup, target, error);
        now = step->placed ? "ele é o novo, e o anterior está em " +
                                 in_quotes(platform::file_name_text(step->backup))
                           : "ele não existe agora, e o anterior está em " +
                                 in_quotes(platform::file_name_text(step->backup));
      } else if (step->placed) {
        fs::remove(target, error);
        now = "ele é o novo (não havia um anterior)";
      }
    } else {
      // The target never left: the second link goes, and one that stays is
      // only a second name of the old file.
      fs::remove(step->backup, error);
      if (error)
        now = "ele é o anterior, e um segundo nome dele ficou em " +
              in_quotes(platform::file_name_text(step->backup));
    }
    if (error) {
      // Told in the order of the outputs.
      failures = "\nnão foi possível repor " + in_quotes(step->file->target()) + ": " +
                 system_error_text(error) + "; " + now + failures;
      step->restored = !step->placed && step->backup_linked;
    } else {
      step->restored = true;
    }
    // The new file went with the old one's return, or is the target now.
    if (step->placed) step->file->let_temporary_go();
  }
}

// Which targets are new and which as before, once putting back failed.
std::string outcome(const std::vector<Step>& steps) {
  std::string fresh;
  std::string old;
  std::string missing;
  for (const Step& step : steps) {
    std::string& list = step.restored ? old : step.placed ? fresh : missing;
    list += (list.empty() ? "" : ", ") + in_quotes(step.file->target());
  }
  std::string lines;
  if (!fresh.empty()) lines += "\nnovos: " + fresh;
  if (!old.empty()) lines += "\ncomo antes: " + old;
  if (!missing.empty()) lines += "\nausentes: " + missing;
  return lines;
}

bool place_all(std::vector<Step>& steps, std::string& problem, const RenameStep& rename) {
  for (Step& step : steps) {
    if (!keep_old(step, problem)) return false;
    std::error_code error;
    rename(platform::file_path(step.file->temporary()), platform::file_path(step.file->target()),
           error);
    if (error) {
      problem = cannot_write(step.file->target(), system_error_text(error));
      return false;
    }
    step.placed = true;
    if (platform::ending_signal_waiting()) return false;
  }
  return true;
}

void system_rename(const fs::path& from, const fs::path& to, std::error_code& error) {
  fs::rename(from, to, error);
}

}  // namespace

bool commit_together(std::initializer_list<ReplacingFile*> files, std::string& problem) {
  return commit_together(std::vector<ReplacingFile*>(files), problem, system_rename);
}

bool commit_together(const std::vector<ReplacingFile*>& files, std::string& problem) {
  return commit_together(files, problem, system_rename);
}

bool commit_together(const std::vector<ReplacingFile*>& files, std::string& problem,
                     const RenameStep& rename) {
  std::vector<Step> steps;
  for (ReplacingFile* file : files) {
    if (file == nullptr) continue;
    std::error_code ignored;
    if (fs::is_directory(platform::file_path(file->target()), ignored)) {
      problem = cannot_write(file->target(), system_error_text(EISDIR));
      return false;
    }
    Step step;
    step.file = file;
    steps.push_back(step);
  }
  problem.clear();
  if (steps.empty()) return true;
  // Another run putting its outputs in this folder finishes first: the
  // outputs of two runs at once are never mixed.
  std::string folder =
      platform::file_name_text(platform::file_path(steps.front().file->target()).parent_path());
  int lock = platform::lock_folder(folder.empty() ? "." : folder.c_str());
  platform::hold_ending_signals();
  bool placed = place_all(steps, problem, rename);
  if (placed) {
    for (Step& step : steps) {
      if (!step.backup.empty()) remove_own_file(platform::file_name_text(step.backup));
      step.file->let_temporary_go();
    }
  } else {
    std::string failures;
    put_back(steps, failures);
    if (!failures.empty()) {
      if (problem.empty()) problem = "a execução foi interrompida ao pôr os resultados no lugar";
      problem += failures + outcome(steps);
      // Told before a signal that came ends the run.
      if (platform::ending_signal_waiting()) tell_problem(problem);
    }
  }
  // A signal that came meanwhile is handled here and ends the run.
  platform::let_ending_signals_through();
  platform::unlock_folder(lock);
  return placed;
}

}  // namespace grafico
