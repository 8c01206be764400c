// pluvo-estudo inside the page's module: the page hands in the options the
// program takes, the program's own run reads and checks them, makes the study
// and puts its outputs together in a folder of the module's memory, and
// tells a refusal on standard error with its exit status, as on a console.
// The page then asks what the study made: each file by the study's own
// names, the storm it belongs to and what it is. What the page offers for
// the form (the methods, their peaks, the built-in sets' names) is the
// study's and the IDF room's too.
#include <emscripten.h>

#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "argument_lines.h"
#include "estudo/storm_names.h"
#include "estudo/study_identity.h"
#include "estudo/study_program.h"
#include "estudo/study_request.h"
#include "hydrology/idf.h"
#include "hydrology/patterns.h"
#include "json_text.h"

namespace {

using web::append_string;

// The study's folder in the module's memory; each study runs in a fresh
// instance, so nothing of an earlier one is there.
constexpr const char* study_folder = "/estudo";

// The request of the options that the run was given, for the names.
estudo::ReadOptions options_run;

struct Kind {
  const char* tipo;
  const char* descricao;
  const char* midia;
};

constexpr Kind curve{"curva", "curva adimensional, no formato do pluvo",
                     "application/octet-stream"};
constexpr Kind hyetograph{"hietograma", "hietograma de projeto, no formato do pluvo",
                          "application/octet-stream"};
constexpr Kind figure{"figura", "figura", "image/svg+xml"};
constexpr Kind report{"relatorio", "relatório do estudo, para imprimir", "text/html"};
constexpr Kind spreadsheet{
    "planilha", "planilha do estudo: todas as chuvas, uma linha por intervalo", "text/csv"};
constexpr Kind swmm{"swmm", "bloco de chuva para o SWMM: um pluviômetro e uma série por chuva",
                    "text/plain"};
constexpr Kind other{"outro", "arquivo do estudo", "application/octet-stream"};

bool written(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(study_folder) / name, error);
}

// One output as the page lists it; `storm` its storm's index, or -1.
void append_output(std::string& json, const std::string& name, const Kind& kind, int storm) {
  if (json.back() == '}') json += ',';
  json += "{\"nome\":";
  append_string(json, name);
  json += ",\"arquivo\":";
  append_string(json, std::string(study_folder) + "/" + name);
  json += ",\"tipo\":";
  append_string(json, kind.tipo);
  json += ",\"descricao\":";
  append_string(json, kind.descricao);
  json += ",\"midia\":";
  append_string(json, kind.midia);
  json += ",\"chuva\":" + (storm < 0 ? std::string("null") : std::to_string(storm)) + "}";
}

// The name the table pasted in the page takes for --ajustar, in the
// module's folder: the fit's messages name it.
constexpr const char* pasted_table_name = "tabela.txt";

}  // namespace

extern "C" {

/// The form's choices: the methods in the order of --help, with their
/// words, whether they take --pico and its default; the built-in sets'
/// --municipio values by the console's menu number; the name of the table
/// pasted for --ajustar; and --help's text.
EMSCRIPTEN_KEEPALIVE const char* pluvo_estudo_opcoes() {
  const estudo::StudyRequest defaults;
  std::string json = "{\"metodos\":[";
  for (const hydrology::PatternName& name : hydrology::pattern_names()) {
    if (json.back() == '}') json += ',';
    json += "{\"opcao\":";
    append_string(json, name.option);
    json += ",\"descricao\":";
    append_string(json, name.description);
    const bool peak = hydrology::uses_peak(name.pattern);
    json += std::string(",\"usaPico\":") + (peak ? "true" : "false");
    json += ",\"picoPadrao\":";
    append_string(json, peak ? estudo::peak_text(hydrology::default_peak_fraction(name.pattern))
                             : std::string());
    json += std::string(",\"padrao\":") + (name.pattern == defaults.metodo ? "true" : "false");
    json += '}';
  }
  json += "],\"municipios\":[";
  std::size_t index = 0;
  for (const hydrology::Preset& preset : hydrology::presets) {
    const std::string_view option = estudo::municipality_option(index++);
    if (option.empty()) continue;
    if (json.back() == '}') json += ',';
    json += "{\"municipio\":" + std::to_string(preset.municipio) + ",\"opcao\":";
    append_string(json, option);
    json += '}';
  }
  json += "],\"tabelaDoAjuste\":";
  append_string(json, pasted_table_name);
  json += ",\"ajuda\":";
  append_string(json, estudo::help_text());
  json += '}';
  return web::hand_over(std::move(json));
}

/// pluvo-estudo's run on `argument_lines` (its options, one a line), its
/// outputs put in the study's folder; returns its exit status.
EMSCRIPTEN_KEEPALIVE int pluvo_estudo(const char* argument_lines) {
  std::vector<std::string> arguments = web::arguments_of(argument_lines);
  std::error_code error;
  std::filesystem::create_directories(study_folder, error);
  arguments.push_back(std::string("--saida=") + study_folder);
  try {
    options_run = estudo::read_options(arguments);
    return estudo::run_program(arguments);
  } catch (const std::bad_alloc&) {
    std::fputs("pluvo-estudo: memória insuficiente\n", stderr);
    return estudo::exit_not_written;
  }
}

/// After a study made: its storms, {nome}, in the study's order (return
/// periods outer, durations inner), and its outputs, {nome, arquivo, tipo,
/// descricao, midia, chuva}: each storm's tables and figure, then the
/// study's report, spreadsheet and SWMM block, as written; `relatorio` names
/// the report, or is empty.
EMSCRIPTEN_KEEPALIVE const char* pluvo_estudo_saidas() {
  const estudo::StudyRequest& request = options_run.request;
  std::string json = "{\"chuvas\":[";
  std::string outputs = "[";
  std::vector<std::string> listed;
  auto list = [&](const std::string& name, const Kind& kind, int storm) {
    if (!written(name)) return;
    append_output(outputs, name, kind, storm);
    listed.push_back(name);
  };
  int storm = 0;
  for (const estudo::TypedNumber& tempo : request.tempos_retorno) {
    for (const estudo::TypedNumber& duracao : request.duracoes) {
      if (storm > 0) json += ',';
      json += "{\"nome\":";
      append_string(json, estudo::storm_stem(request.nome, tempo.text, duracao.text));
      json += '}';
      list(estudo::storm_file_name(request.nome, tempo.text, duracao.text,
                                   estudo::StormTable::curve),
           curve, storm);
      list(estudo::storm_file_name(request.nome, tempo.text, duracao.text,
                                   estudo::StormTable::hyetograph),
           hyetograph, storm);
      list(estudo::storm_figure_name(request.nome, tempo.text, duracao.text), figure, storm);
      ++storm;
    }
  }
  const std::string report_name = estudo::study_file_name(request.nome, ".html");
  list(report_name, report, -1);
  list(estudo::study_file_name(request.nome, ".csv"), spreadsheet, -1);
  list(estudo::study_file_name(request.nome, "_swmm.txt"), swmm, -1);
  // Whatever else the study wrote is offered too.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(study_folder, error)) {
    const std::string name = entry.path().filename().string();
    bool known = false;
    for (const std::string& seen : listed) known = known || seen == name;
    if (!known) list(name, other, -1);
  }
  json += "],\"saidas\":" + outputs + "],\"relatorio\":";
  append_string(json, written(report_name) ? report_name : std::string());
  json += '}';
  return web::hand_over(std::move(json));
}

}  // extern "C"
