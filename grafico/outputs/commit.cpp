#include "grafico/commit.h"

#include <cerrno>

#include "grafico/console.h"
#include "grafico/system_error_text.h"
#include "textio/platform.h"

namespace grafico {

namespace fs = std::filesystem;
namespace platform = textio::platform;

namespace {

constexpr int most_attempts = 100;

// One output on its way into place.
struct Step {
  ReplacingFile* file = nullptr;
  fs::path backup;             // the file it replaces, kept; empty when none
  bool backup_linked = false;  // kept as a second link: the target stayed
  bool placed = false;
};

std::string cannot_write(const std::string& target, const std::string& reason) {
  return "não foi possível gravar " + in_quotes(target) + ": " + reason;
}

// Keeps the target under a fresh name beside it: a second link where the
// file system has them (the target never goes missing), else a rename.
bool keep_old(Step& step, std::string& problem) {
  const std::string& target = step.file->target();
  std::error_code error;
  if (!fs::exists(fs::symlink_status(target, error))) return true;
  fs::path folder = fs::path(target).parent_path();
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
    problem = cannot_write(target, system_error_text(error));
    return false;
  }
  problem = "não foi possível criar um arquivo temporário para " + in_quotes(target);
  return false;
}

// Every target as before, last step first.
void put_back(std::vector<Step>& steps) {
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    std::error_code ignored;
    const std::string& target = step->file->target();
    if (step->placed || !step->backup_linked) {
      if (!step->backup.empty()) {
        fs::rename(step->backup, target, ignored);
      } else if (step->placed) {
        fs::remove(target, ignored);
      }
    } else {
      fs::remove(step->backup, ignored);
    }
    // The new file went with the old one's return.
    if (step->placed) step->file->let_temporary_go();
  }
}

bool place_all(std::vector<Step>& steps, std::string& problem, const RenameStep& rename) {
  for (Step& step : steps) {
    if (!keep_old(step, problem)) return false;
    std::error_code error;
    rename(step.file->temporary(), step.file->target(), error);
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
    if (fs::is_directory(file->target(), ignored)) {
      problem = cannot_write(file->target(), system_error_text(EISDIR));
      return false;
    }
    Step step;
    step.file = file;
    steps.push_back(step);
  }
  problem.clear();
  platform::hold_ending_signals();
  bool placed = place_all(steps, problem, rename);
  if (placed) {
    for (Step& step : steps) {
      std::error_code ignored;
      if (!step.backup.empty()) fs::remove(step.backup, ignored);
      step.file->let_temporary_go();
    }
  } else {
    put_back(steps);
  }
  // A signal that came meanwhile is handled here and ends the run.
  platform::let_ending_signals_through();
  return placed;
}

}  // namespace grafico
