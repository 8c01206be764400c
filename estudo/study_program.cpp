#include "estudo/study_program.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "estudo/storm_names.h"
#include "estudo/study.h"
#include "estudo/study_request.h"
#include "estudo/summary_text.h"
#include "grafico/commit.h"
#include "grafico/console.h"
#include "grafico/replacing_file.h"

namespace estudo {

namespace {

void print(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

int report(int status, const std::string& problem) {
  print(stderr, "pluvo-estudo: " + problem + "\n");
  return status;
}

bool check_output_folder(const std::string& folder, std::string& problem) {
  if (folder.empty()) return true;
  std::error_code error;
  auto status = std::filesystem::status(folder, error);
  if (!std::filesystem::exists(status)) {
    problem = "a pasta de saída " + grafico::in_quotes(folder) + " (--saida) não existe";
    return false;
  }
  if (!std::filesystem::is_directory(status)) {
    problem = grafico::in_quotes(folder) + " (--saida) não é uma pasta";
    return false;
  }
  return true;
}

std::string path_in(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return (std::filesystem::path(folder) / name).string();
}

// Every output into its temporary, then all put in place together.
bool commit_outputs(const StudyRequest& request, const std::vector<NamedOutput>& outputs,
                    std::string& problem) {
  std::vector<std::unique_ptr<grafico::ReplacingFile>> files;
  std::vector<grafico::ReplacingFile*> closed;
  for (const NamedOutput& output : outputs) {
    auto file = std::make_unique<grafico::ReplacingFile>();
    if (!file->open(path_in(request.saida, output.name), problem)) return false;
    file->write(output.bytes);
    if (!file->close(problem)) return false;
    closed.push_back(file.get());
    files.push_back(std::move(file));
  }
  return grafico::commit_together(closed, problem);
}

// Files an earlier study left in the folder that this run did not write.
std::vector<std::string> left_from_before(const StudyRequest& request,
                                          const std::vector<NamedOutput>& outputs) {
  std::vector<std::string> left;
  std::error_code error;
  const std::filesystem::path folder = request.saida.empty() ? "." : request.saida;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    const bool written =
        std::any_of(outputs.begin(), outputs.end(),
                    [&](const NamedOutput& output) { return output.name == name; });
    if (!written && is_study_file_name(request.nome, name)) left.push_back(name);
  }
  std::sort(left.begin(), left.end());
  return left;
}

int run_study(const StudyRequest& request) {
  std::string problem;
  if (!check_output_folder(request.saida, problem)) return report(exit_not_written, problem);
  StudyResult study = make_study(request);
  if (!study.made) return report(exit_not_written, study.problem + "; nada foi gravado");
  if (!commit_outputs(request, study.outputs, problem)) {
    // Empty when a signal came, which ends the run by itself where there
    // are signals.
    return problem.empty() ? exit_not_written
                           : report(exit_not_written, problem + "; nada foi gravado");
  }
  print(stdout, summary_text(study.summary));
  for (const std::string& note : study.notes) print(stderr, "pluvo-estudo: aviso: " + note + "\n");
  const std::vector<std::string> left = left_from_before(request, study.outputs);
  if (!left.empty()) {
    std::string names;
    for (const std::string& name : left) names += (names.empty() ? "" : ", ") + name;
    print(stderr, "pluvo-estudo: aviso: " + std::string(left.size() == 1 ? "ficou" : "ficaram") +
                      " na pasta, de um estudo anterior, sem ser regravado" +
                      (left.size() == 1 ? ": " : "s: ") + names + "\n");
  }
  return exit_success;
}

}  // namespace

int run_program(const std::vector<std::string>& arguments) {
  ReadOptions options = read_options(arguments);
  switch (options.action) {
    case Action::help: print(stdout, help_text()); return exit_success;
    case Action::version: print(stdout, version_text()); return exit_success;
    case Action::usage_error:
      for (const std::string& problem : options.problems) report(exit_usage, problem);
      return report(exit_usage, "veja 'pluvo-estudo --help'");
    case Action::run: break;
  }
  return run_study(options.request);
}

}  // namespace estudo
