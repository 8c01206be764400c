#include "estudo/study_program.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

#include "estudo/coefficient_check.h"
#include "estudo/fit_report.h"
#include "estudo/fit_text.h"
#include "estudo/intensity_table.h"
#include "estudo/storm_names.h"
#include "estudo/study.h"
#include "estudo/study_request.h"
#include "estudo/summary_text.h"
#include "grafico/commit.h"
#include "grafico/console.h"
#include "grafico/replacing_file.h"
#include "grafico/system_error_text.h"
#include "platform/file_names.h"

namespace estudo {

namespace {

constexpr int standard_output = 1;
constexpr int standard_error = 2;

// 0 when the whole text reached the stream, else the error number.
int print(int descriptor, std::string_view text) { return grafico::write_text(descriptor, text); }

int report(int status, const std::string& problem) {
  grafico::tell_problem(problem);
  return status;
}

// The help or the version on standard output; a text that did not get there
// (a full device, a closed pipe) is a failed write, as coreutils have it.
int answer(const std::string& text, const char* what) {
  const int error = print(standard_output, text);
  if (error == 0) return exit_success;
  return report(exit_not_written, std::string("não foi possível escrever ") + what + ": " +
                                      grafico::system_error_text(error));
}

bool check_output_folder(const std::string& folder, std::string& problem) {
  if (folder.empty()) return true;
  std::error_code error;
  auto status = std::filesystem::status(platform::file_path(folder), error);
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
  return platform::file_name_text(platform::file_path(folder) / platform::file_path(name));
}

// What a run killed outright left in the output folder.
void warn_of_killed_runs(const std::string& folder) {
  for (const std::string& left : grafico::foreign_temporary_warnings(folder)) {
    print(standard_error, "pluvo-estudo: aviso: " + left + "\n");
  }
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
  const std::filesystem::path folder =
      platform::file_path(request.saida.empty() ? "." : request.saida);
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = platform::file_name_text(entry.path().filename());
    const bool written =
        std::any_of(outputs.begin(), outputs.end(),
                    [&](const NamedOutput& output) { return output.name == name; });
    if (!written && is_study_file_name(request.nome, name)) left.push_back(name);
  }
  std::sort(left.begin(), left.end());
  return left;
}

// The check's lines come before any storm is made.
void print_check(const StudyRequest& request) {
  for (const std::string& finding : check_findings(request)) {
    print(standard_error, check_prefix + finding + "\n");
  }
}

bool read_file(const std::string& name, std::string& text, std::string& problem) {
  std::error_code error;
  const std::filesystem::path path = platform::file_path(name);
  if (!std::filesystem::is_regular_file(path, error)) {
    problem =
        "a tabela " + grafico::in_quotes(name) + " (--ajustar) não existe ou não é um arquivo";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (!file.good() && !file.eof()) {
    problem = "a tabela " + grafico::in_quotes(name) + " (--ajustar) não pôde ser lida";
    return false;
  }
  return true;
}

// --ajustar: the table read, fitted, and the set printed as the next
// command takes it; nothing is written.
int run_fit(const StudyRequest& request) {
  std::string text, problem;
  if (!read_file(request.ajustar, text, problem)) return report(exit_not_written, problem);
  const ReadTable read = read_intensity_table(text);
  if (!read.read) {
    return report(exit_not_written, grafico::in_quotes(request.ajustar) + ", " + read.problem);
  }
  std::optional<double> split;
  if (!request.a_partir_de.text.empty()) split = request.a_partir_de.value;
  const hydrology::IdfFit fit = hydrology::fit_idf(read.table, split);
  if (!fit.fitted) {
    return report(exit_not_written, "o ajuste de " + grafico::in_quotes(request.ajustar) +
                                        " não foi feito: " + fit.problem);
  }
  if (request.relatorio) {
    if (!check_output_folder(request.saida, problem)) return report(exit_not_written, problem);
    const std::vector<NamedOutput> outputs = {
        fit_report(request.nome, request.ajustar, read.table, fit)};
    if (!commit_outputs(request, outputs, problem)) {
      return problem.empty() ? exit_not_written
                             : report(exit_not_written, problem + "; nada foi gravado");
    }
  }
  print(standard_output, fit_text(read.table, fit));
  for (const std::string& warning : fit_warnings(read.table, fit)) {
    print(standard_error, "pluvo-estudo: aviso: " + warning + "\n");
  }
  if (request.relatorio) warn_of_killed_runs(request.saida);
  return exit_success;
}

int run_study(const StudyRequest& request) {
  print_check(request);
  std::string problem;
  if (!check_output_folder(request.saida, problem)) return report(exit_not_written, problem);
  StudyResult study = make_study(request);
  if (!study.made) return report(exit_not_written, study.problem + "; nada foi gravado");
  if (!commit_outputs(request, study.outputs, problem)) {
    // Empty when a signal came, which ends the run by itself where there
    // are signals.
    // A rollback that failed says on its own lines which outputs are new.
    if (problem.empty()) return exit_not_written;
    return report(exit_not_written, problem.find('\n') == std::string::npos
                                        ? problem + "; nada foi gravado"
                                        : problem);
  }
  print(standard_output, summary_text(study.summary));
  for (const std::string& note : study.notes)
    print(standard_error, "pluvo-estudo: aviso: " + note + "\n");
  warn_of_killed_runs(request.saida);
  const std::vector<std::string> left = left_from_before(request, study.outputs);
  if (!left.empty()) {
    std::string names;
    for (const std::string& name : left) names += (names.empty() ? "" : ", ") + name;
    print(standard_error,
          "pluvo-estudo: aviso: " + std::string(left.size() == 1 ? "ficou" : "ficaram") +
              " na pasta, de um estudo anterior, sem ser regravado" +
              (left.size() == 1 ? ": " : "s: ") + names + "\n");
  }
  return exit_success;
}

}  // namespace

int run_program(const std::vector<std::string>& arguments) {
  // Set at each run: the page runs both programs in one module.
  grafico::set_program_name("pluvo-estudo");
  ReadOptions options = read_options(arguments);
  switch (options.action) {
    case Action::help: return answer(help_text(), "a ajuda");
    case Action::version: return answer(version_text(), "a versão");
    case Action::usage_error:
      for (const std::string& problem : options.problems) report(exit_usage, problem);
      return report(exit_usage, "veja 'pluvo-estudo --help'");
    case Action::fit: return run_fit(options.request);
    case Action::run: break;
  }
  int status = run_study(options.request);
  // Every file of the run's is closed and removed or in place by now.
  std::string left = grafico::files_left_behind();
  if (left.empty()) return status;
  return report(status == exit_success ? exit_not_written : status, left);
}

}  // namespace estudo
