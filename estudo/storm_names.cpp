/*
 * Builds the names of a study's files and recognises them again. Storm names share one stem, and
 * the prefix is put on in one place; is_study_file_name undoes this from the outside in: prefix,
 * ending, stem. A change to how names are built must be made there too, or files of an earlier
 * study go unrecognised. The length limits come from building the names and measuring them.
 */
#include "estudo/storm_names.h"

#include "grafico/result_names.h"

namespace estudo {

namespace {

constexpr std::string_view curve_ending = "_curva.dat";
constexpr std::string_view hyetograph_ending = "_hietograma.dat";
constexpr std::string_view figure_ending = ".svg";
// is_study_file_name spells these three names out, so a new ending has to be added in both places.
constexpr std::string_view study_endings[] = {".html", ".csv", "_swmm.txt"};

std::string prefixed(std::string_view nome, std::string_view rest) {
  std::string name;
  if (!nome.empty()) name.append(nome).append("_");
  name.append(rest);
  return name;
}

bool is_number_text(std::string_view text) {
  bool digits = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c != '.' && c != '-') {
      return false;
    }
  }
  return digits;
}

// "T<number>_D<number>", the whole of `stem`.
bool is_storm_stem(std::string_view stem) {
  // In "T25_D120" d is 3, which leaves "25" and "120". The npos test must stay ahead of the substr
  // calls, as d + 2 would wrap round.
  const std::size_t d = stem.find("_D");
  return stem.starts_with("T") && d != std::string_view::npos &&
         is_number_text(stem.substr(1, d - 1)) && is_number_text(stem.substr(d + 2));
}

}  // namespace

std::string storm_stem(std::string_view nome, std::string_view tempo_retorno,
                       std::string_view duracao) {
  std::string stem = "T";
  stem.append(tempo_retorno).append("_D").append(duracao);
  return prefixed(nome, stem);
}

std::string storm_file_name(std::string_view nome, std::string_view tempo_retorno,
                            std::string_view duracao, StormTable table) {
  return storm_stem(nome, tempo_retorno, duracao) +
         std::string(table == StormTable::curve ? curve_ending : hyetograph_ending);
}

std::string storm_figure_name(std::string_view nome, std::string_view tempo_retorno,
                              std::string_view duracao) {
  return storm_stem(nome, tempo_retorno, duracao) + std::string(figure_ending);
}

std::string study_file_name(std::string_view nome, std::string_view ending) {
  return prefixed(nome, std::string("estudo").append(ending));
}

std::string fit_report_file_name(std::string_view nome) { return prefixed(nome, "ajuste.html"); }

std::string longest_study_file_name(std::string_view nome,
                                    const std::vector<TypedNumber>& tempos_retorno,
                                    const std::vector<TypedNumber>& duracoes) {
  // A fit makes no storm and writes its report alone.
  if (tempos_retorno.empty() || duracoes.empty()) return fit_report_file_name(nome);
  std::string longest;
  auto keep = [&longest](std::string name) {
    if (name.size() > longest.size()) longest = std::move(name);
  };
  for (std::string_view ending : study_endings) keep(study_file_name(nome, ending));
  for (const TypedNumber& tempo : tempos_retorno) {
    for (const TypedNumber& duracao : duracoes) {
      keep(storm_file_name(nome, tempo.text, duracao.text, StormTable::curve));
      keep(storm_file_name(nome, tempo.text, duracao.text, StormTable::hyetograph));
      keep(storm_figure_name(nome, tempo.text, duracao.text));
    }
  }
  return longest;
}

std::size_t longest_study_nome(const std::vector<TypedNumber>& tempos_retorno,
                               const std::vector<TypedNumber>& duracoes) {
  // A name grows by `nome` and its '_' in front.
  const std::size_t bare = longest_study_file_name("", tempos_retorno, duracoes).size() + 1;
  // For the one storm "T25_D120" the longest name is "T25_D120_hietograma.dat", 23 bytes, so bare
  // is 24. The comparison comes first because the subtraction is unsigned and would wrap.
  return bare < grafico::longest_file_name ? grafico::longest_file_name - bare : 0;
}

bool is_study_file_name(std::string_view nome, std::string_view name) {
  if (!nome.empty()) {
    // substr, unlike an index, gives an empty text when `name` is just `nome`, which then fails
    // the test.
    if (!name.starts_with(nome) || name.substr(nome.size(), 1) != "_") return false;
    name.remove_prefix(nome.size() + 1);
  }
  for (std::string_view ending : {curve_ending, hyetograph_ending, figure_ending}) {
    // ends_with goes first so that the size subtraction cannot wrap. With no `nome`,
    // "A_T25_D120.svg" fails on its stem, so files under another prefix are left out.
    if (name.ends_with(ending) && is_storm_stem(name.substr(0, name.size() - ending.size()))) {
      return true;
    }
  }
  return name == "estudo.html" || name == "estudo.csv" || name == "estudo_swmm.txt";
}

}  // namespace estudo
