/*
 * Builds the Portuguese wording that names a study, a storm or a figure from a StudyRequest.
 * Numbers are quoted from their stored text with the decimal point turned to a comma; the peak
 * alone is formatted from a double. place_text() and pattern_text() make the two parts that the
 * longer identities join with grafico::part_separator. Nothing is checked or kept between calls,
 * so relacao, faixas and a_partir_de must already agree with each other.
 */
#include "estudo/study_identity.h"

#include "grafico/figure_wording.h"

namespace estudo {

namespace {

// Replaces each point it finds, so it suits the text of one number: "34.5743" becomes "34,5743".
std::string with_comma(std::string text) {
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

std::string pattern_description(hydrology::Pattern pattern) {
  for (const hydrology::PatternName& name : hydrology::pattern_names()) {
    if (name.pattern == pattern) return std::string(name.description);
  }
  return "";
}

// "A = 34,5743, B = 20, …"
std::string set_text(const std::vector<NamedText>& set) {
  std::string text;
  for (const NamedText& coefficient : set) {
    text += (text.empty() ? "" : ", ") + coefficient.name + " = " + with_comma(coefficient.text);
  }
  return text;
}

}  // namespace

std::string peak_text(double pico) {
  // The fraction in as few digits as name it.
  std::string text = std::to_string(pico);
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return with_comma(text);
}

std::string portuguese(const TypedNumber& number) { return with_comma(number.text); }

// Chooses by the size of faixas: two are joined around a_partir_de, one is written alone, and none
// means the plain k, m, b, n set, whose texts are in idf_texts.
std::string coefficients_text(const StudyRequest& request) {
  if (request.faixas.size() == 2) {
    const std::string split = portuguese(request.a_partir_de);
    return "até " + split + " min: " + set_text(request.faixas[0]) + "; a partir de " + split +
           " min: " + set_text(request.faixas[1]);
  }
  if (request.faixas.size() == 1) return set_text(request.faixas[0]);
  const IdfTexts& t = request.idf_texts;
  return "k = " + with_comma(t.k) + ", m = " + with_comma(t.m) + ", b = " + with_comma(t.b) +
         ", n = " + with_comma(t.n);
}

std::string relation_text(const StudyRequest& request) {
  constexpr const char* kmbn = "i = k·T^m / (t + b)^n (mm/h)";
  constexpr const char* daee =
      "i = 60·[A(t + B)^C + D(t + E)^F·(G + H·ln ln(T/(T − 1)))] (mm/h: a forma paulista dá "
      "mm/min, "
      "vezes 60)";
  if (!request.relacao) return kmbn;
  const auto form = [&](const hydrology::IdfSet& set) {
    return std::string(hydrology::is_daee(set) ? daee : kmbn);
  };
  if (!request.relacao->second) return form(request.relacao->first);
  const std::string split = portuguese(request.a_partir_de);
  return "até " + split + " min: " + form(request.relacao->first) + "; a partir de " + split +
         " min: " + form(*request.relacao->second);
}

std::string place_text(const StudyRequest& request) {
  std::string text = request.municipio.empty() ? coefficients_text(request) : request.municipio;
  if (!request.fonte.empty()) text += " (" + request.fonte + ")";
  return text;
}

std::string pattern_text(const StudyRequest& request) {
  std::string text = pattern_description(request.metodo);
  // request.pico holds a number even for a pattern without a peak, so the pattern, not the value,
  // decides whether it is written.
  if (hydrology::uses_peak(request.metodo)) {
    text += ", pico a " + peak_text(request.pico) + " da duração";
  }
  return text;
}

std::string storm_identity(const StudyRequest& request, const TypedNumber& tempo_retorno,
                           const TypedNumber& duracao) {
  const std::string separator = grafico::part_separator;
  return place_text(request) + separator + "T = " + portuguese(tempo_retorno) + " anos" +
         separator + portuguese(duracao) + " min" + separator + "intervalos de " +
         portuguese(request.intervalo) + " min" + separator + pattern_text(request);
}

// Leaves out the return period and duration that storm_identity() writes, since one request can
// hold several of each.
std::string study_identity(const StudyRequest& request) {
  const std::string separator = grafico::part_separator;
  return place_text(request) + separator + pattern_text(request) + separator + "intervalos de " +
         portuguese(request.intervalo) + " min";
}

std::string figure_title(const StudyRequest& request, const TypedNumber& tempo_retorno,
                         const TypedNumber& duracao) {
  return grafico::storm_title(request.municipio, portuguese(tempo_retorno), portuguese(duracao));
}

std::vector<std::string> figure_known_parts(const StudyRequest& request,
                                            const TypedNumber& tempo_retorno) {
  return {pattern_text(request), place_text(request),
          "tempo de retorno " + portuguese(tempo_retorno) + " anos"};
}

}  // namespace estudo
