/*
 * Checks a study's IDF coefficients, and its storms against the validity ranges, and turns the
 * findings into one line of text. check_summary expects the list that check_findings made from the
 * same request.
 */
#include "estudo/coefficient_check.h"

namespace estudo {

hydrology::IdfRelation relation_of(const StudyRequest& request) {
  return request.relacao ? *request.relacao : hydrology::IdfRelation{request.idf};
}

std::vector<std::string> check_findings(const StudyRequest& request) {
  if (!request.conferencia) return {};
  std::vector<std::string> findings = hydrology::check_relation(relation_of(request));
  // A duration or return period outside the validity is named once, not once
  // a storm.
  for (const TypedNumber& duracao : request.duracoes) {
    // Only the durations' range is passed, the other range being empty and its value 0. Three
    // durations and four return periods thus make seven checks, not twelve.
    for (std::string& finding :
         hydrology::check_storm({request.validade.duracoes, {}}, 0, duracao.value)) {
      findings.push_back(std::move(finding));
    }
  }
  for (const TypedNumber& tempo_retorno : request.tempos_retorno) {
    for (std::string& finding :
         hydrology::check_storm({{}, request.validade.tempos_retorno}, tempo_retorno.value, 0)) {
      findings.push_back(std::move(finding));
    }
  }
  return findings;
}

std::string check_summary(const StudyRequest& request, const std::vector<std::string>& findings) {
  // Tested before the findings, since a check switched off also gives an empty list.
  if (!request.conferencia) return "não feita (--sem-conferencia)";
  if (findings.empty()) {
    std::string text = "os coeficientes estão nas faixas da prática brasileira";
    if (request.validade.duracoes || request.validade.tempos_retorno) {
      text += ", e as chuvas na validade do conjunto";
    }
    return text;
  }
  std::string text;
  for (const std::string& finding : findings) text += (text.empty() ? "" : "; ") + finding;
  return text;
}

}  // namespace estudo
