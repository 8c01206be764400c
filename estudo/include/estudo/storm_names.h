// The names of a study's files: one function for the program and the page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "estudo/study_request.h"

namespace estudo {

enum class StormTable { curve, hyetograph };

/// "T25_D120_curva.dat", "T2.5_D7.5_hietograma.dat", with `nome` and '_' in
/// front when it is not empty ("NOME_T25_D120_curva.dat"): the numbers as
/// typed, with a decimal point.
std::string storm_file_name(std::string_view nome, std::string_view tempo_retorno,
                            std::string_view duracao, StormTable table);

/// The storm's own part of its names, "T25_D120" ("NOME_T25_D120"): its
/// figure is that and ".svg", its SWMM series that name.
std::string storm_stem(std::string_view nome, std::string_view tempo_retorno,
                       std::string_view duracao);

/// The storm's figure, "T25_D120.svg" ("NOME_T25_D120.svg").
std::string storm_figure_name(std::string_view nome, std::string_view tempo_retorno,
                              std::string_view duracao);

/// The study's one report, spreadsheet and SWMM block ("estudo.html",
/// "estudo.csv", "estudo_swmm.txt"), with `nome` and '_' in front.
std::string study_file_name(std::string_view nome, std::string_view ending);

/// The report of a fit, "ajuste.html", with `nome` and '_' in front.
std::string fit_report_file_name(std::string_view nome);

/// The longest of the names a study of these return periods and durations
/// writes under `nome`, its storms' and its own files'; with none, a fit's
/// report.
std::string longest_study_file_name(std::string_view nome,
                                    const std::vector<TypedNumber>& tempos_retorno,
                                    const std::vector<TypedNumber>& duracoes);

/// The longest `nome` in bytes under which that longest name is still a file
/// name (the page asks its study's limit here); 0 when none is.
std::size_t longest_study_nome(const std::vector<TypedNumber>& tempos_retorno,
                               const std::vector<TypedNumber>& duracoes);

/// A name a study with the prefix `nome` writes, for some storm: what an
/// earlier study may have left.
bool is_study_file_name(std::string_view nome, std::string_view name);

}  // namespace estudo
