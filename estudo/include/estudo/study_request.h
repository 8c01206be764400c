// What a study asks for, read from its options: the IDF set, every return
// period and duration (each pair one storm), the step, the pattern and the
// outputs. Reading needs no file system, so the page reads the same way.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hydrology/idf.h"
#include "hydrology/idf_check.h"
#include "hydrology/idf_relation.h"
#include "hydrology/patterns.h"

namespace estudo {

/// A number as the user typed it: its value, and its text with a decimal
/// point (for the files' names: "2,5" is "2.5").
struct TypedNumber {
  double value = 0;
  std::string text;
};

/// The coefficients as the study names them: as typed, or the built-in
/// set's published values, decimal point.
struct IdfTexts {
  std::string k, m, b, n;
};

/// A coefficient's name and its text as typed, with a decimal point.
struct NamedText {
  std::string name;
  std::string text;
};

struct StudyRequest {
  hydrology::IdfCoefficients idf;  // the first range's k, m, b, n (when given so)
  IdfTexts idf_texts;
  /// The relation the storms take when it is more than `idf` alone: the São
  /// Paulo form, or two ranges.
  std::optional<hydrology::IdfRelation> relacao;
  /// With `relacao`, one a range: its set's coefficients by name ("k", "A"),
  /// as typed.
  std::vector<std::vector<NamedText>> faixas;
  TypedNumber a_partir_de;       // minutes where the second range starts; text empty for none
  hydrology::Validity validade;  // what the set was fitted for, when given
  bool conferencia = true;       // false: --sem-conferencia
  std::string ajustar;           // the table of --ajustar: a fit, no study
  std::string municipio;         // the built-in set's name ("Tubarão"); empty for --k --m --b --n
  std::string fonte;             // where the coefficients come from
  std::vector<TypedNumber> tempos_retorno;  // years, in the order given
  std::vector<TypedNumber> duracoes;        // minutes, in the order given
  TypedNumber intervalo;                    // minutes; divides every duration
  hydrology::Pattern metodo = hydrology::Pattern::huff4;
  double pico = 0.5;  // fraction of the duration before the peak (blocos, chicago)
  std::string nome;   // prefix of every storm's files; empty for none
  std::string saida;  // output folder; empty for the current one (the native program's)
  bool planilha = false;
  bool planilha_inglesa = false;  // ',' between fields, a decimal point
  bool swmm = false;
  bool relatorio = false;
  double largura = 0;  // of the figures, mm; 0 for pluvo-grafico's default
};

/// The options pluvo-estudo reads, each under the names of its own table.
enum class Option {
  municipio,
  k,
  m,
  b,
  n,
  k2,
  m2,
  b2,
  n2,
  a_partir_de,
  daee,
  daee2,
  validade,
  validade_tr,
  sem_conferencia,
  ajustar,
  fonte,
  tr,
  duracao,
  intervalo,
  metodo,
  pico,
  saida,
  nome,
  csv,
  planilha,
  swmm,
  relatorio,
  largura,
  help,
  version
};

/// The option as one types it: "--NAME=VALUE", or "--NAME" for one that
/// takes no value; NAME its first spelling in the program's table ("tr",
/// "duracao", "sem-conferencia").
std::string option_argument(Option option, std::string_view value = {});

enum class Action { run, fit, help, version, usage_error };

struct ReadOptions {
  Action action = Action::run;
  StudyRequest request;
  /// For usage_error: every problem found, in Portuguese, each naming the
  /// option and the value.
  std::vector<std::string> problems;
};

/// The arguments after the program name. Options are matched by their whole
/// names only; every one is checked before anything is computed.
ReadOptions read_options(const std::vector<std::string>& arguments);

/// The value of --municipio that names the built-in set `preset` (its index
/// in hydrology::presets), as --help writes it ("tubarao"); empty for none.
std::string_view municipality_option(std::size_t preset);

/// The place's name of the built-in set `preset`, as a text in Portuguese
/// writes it ("Tubarão"; the console's menu writes "Tubarao"); empty for none.
std::string_view municipality_name(std::size_t preset);

std::string help_text();
std::string version_text();
/// The program's name and version, "pluvo-estudo 1.0.0": what names it as
/// the writer of its results.
std::string program_and_version();

}  // namespace estudo
