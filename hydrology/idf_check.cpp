#include "hydrology/idf_check.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "hydrology/portuguese_number.h"

namespace hydrology {

namespace {

// m, n and b: the ranges of the sets published for Brazilian stations. The
// return period's exponent of neighbouring stations lies in 0.10 to 0.31;
// published b reach 93 min; the lowest n in use is Florianópolis's own,
// 0.3835 (Vuxo, 2011). The intensity of 10 years and 60 minutes: Brazil's
// hourly design rains lie well inside 20 to 200 mm/h. The ratio of the 5- to
// the 60-minute intensity: the ratios between durations of CETESB (1986),
// 5 min / 30 min = 0.34 and 30 min / 1 h = 0.74, give 0.34 * 0.74 * 12 = 3.0,
// and local sets spread around it by about half. Two sets fitted to one
// station's record meet at their split within a few per cent; a jump of
// more than 10 % points at a split or a set from elsewhere.
constexpr CheckBounds bounds{
    {0.05, 0.4}, {0.35, 1.4}, {0, 100}, {20, 200}, {1.5, 4}, 0.10,
};

bool inside(const Range& range, double value) { return value >= range.from && value <= range.to; }

std::string range_text(const Range& range) {
  return portuguese_number(range.from) + " a " + portuguese_number(range.to);
}

// An intensity or a percentage, to the tenth; a value of a set far out of
// its ranges in three significant digits.
constexpr double too_long_for_tenths = 1e6;

std::string tenths(double value) {
  if (std::isnan(value)) return "indefinido";
  std::array<char, 48> buffer{};
  std::snprintf(buffer.data(), buffer.size(),
                std::fabs(value) < too_long_for_tenths ? "%.1f" : "%.3g", value);
  std::string text(buffer.data());
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

std::string outside(const std::string& name, double value, const Range& range) {
  return name + " = " + portuguese_number(value) + " fora de " + range_text(range);
}

// A whole exponent from 1 on, or any of ten or more, is the dialogue's trap:
// "1123,22 0,194 ..." read as k = 1123, m = 22, b = 0, n = 194.
constexpr double split_by_comma = 10;

bool looks_split_by_comma(double value) {
  return std::fabs(value) >= split_by_comma || (value >= 1 && value == std::trunc(value));
}

void check_exponent(const std::string& name, double value, const Range& range,
                    const std::string& prefix, std::vector<std::string>& findings) {
  if (inside(range, value)) return;
  std::string cause;
  if (looks_split_by_comma(value)) {
    cause = "a vírgula separou os valores? use o ponto decimal";
  } else if (value > range.to) {
    cause = "acima dos conjuntos publicados: um dígito trocado, ou o conjunto de outra estação?";
  } else {
    cause = "abaixo dos conjuntos publicados: falta um dígito, ou o sinal?";
  }
  findings.push_back(prefix + outside(name, value, range) + ": " + cause);
}

void check_kmbn(const IdfCoefficients& set, const std::string& prefix,
                std::vector<std::string>& findings) {
  if (!(set.k > 0)) {
    findings.push_back(prefix + "K = " + portuguese_number(set.k) +
                       " não é positivo: a intensidade seria nula ou negativa");
  }
  check_exponent("m", set.m, bounds.m, prefix, findings);
  check_exponent("n", set.n, bounds.n, prefix, findings);
  if (!inside(bounds.b, set.b)) {
    const std::string cause = set.b < bounds.b.from ? "um sinal a mais?"
                              : set.b >= 1000       ? "a vírgula separou os valores?"
                                                    : "confira b na fonte";
    findings.push_back(prefix + outside("b", set.b, bounds.b) + ": " + cause);
  }
}

std::string range_prefix(const IdfRelation& relation, bool second) {
  if (!relation.second) return "";
  return second ? "faixa a partir de " + portuguese_number(relation.a_partir_de) + " min: "
                : "faixa até " + portuguese_number(relation.a_partir_de) + " min: ";
}

// The coefficient that scales the intensity, as the finding names it.
std::string scale_name(const IdfSet& set) {
  if (const auto* kmbn = std::get_if<IdfCoefficients>(&set)) {
    return "K = " + portuguese_number(kmbn->k) + ",";
  }
  return "A e D,";
}

// `exponents_pass`: with an exponent out of its range the intensity follows
// from it, and a misplaced point in the scale is no likelier cause.
void check_hour(const IdfRelation& relation, bool exponents_pass,
                std::vector<std::string>& findings) {
  const double hour = intensity(relation, 10, 60);
  if (inside(bounds.intensidade_10_60, hour)) return;
  std::string cause = "segue dos valores fora de suas faixas";
  if (exponents_pass) {
    const std::string scale = scale_name(set_at(relation, 60));
    if (inside(bounds.intensidade_10_60, hour / 10)) {
      cause = scale + " dez vezes os valores usuais para estes expoentes? confira o ponto decimal";
    } else if (inside(bounds.intensidade_10_60, hour * 10)) {
      cause = scale + " um décimo dos valores usuais para estes expoentes? confira o ponto decimal";
    } else {
      cause = "confira os coeficientes na fonte";
    }
  }
  findings.push_back("i(10 anos, 60 min) = " + tenths(hour) + " mm/h fora de " +
                     range_text(bounds.intensidade_10_60) + " mm/h: " + cause);
}

// The ratio follows from b and n, the growth with T from m: they are judged
// when those passed.
void check_shape(const IdfRelation& relation, bool exponents_pass,
                 std::vector<std::string>& findings) {
  const double ratio = intensity(relation, 10, 5) / intensity(relation, 10, 60);
  if (exponents_pass && !inside(bounds.razao_5_60, ratio)) {
    findings.push_back(
        "i(5 min) / i(60 min) = " + tenths(ratio) + " fora de " + range_text(bounds.razao_5_60) +
        (ratio > bounds.razao_5_60.to ? ": a chuva cai depressa demais com a duração; confira b e n"
                                      : ": a chuva quase não cai com a duração; confira b e n"));
  }
  const double rare = intensity(relation, 100, 60);
  const double frequent = intensity(relation, 2, 60);
  if (exponents_pass && !(rare > frequent)) {
    findings.push_back("i(100 anos, 60 min) = " + tenths(rare) +
                       " mm/h não passa de i(2 anos, 60 min) = " + tenths(frequent) +
                       " mm/h: a chuva não cresce com o tempo de retorno; confira o sinal de m "
                       "(ou de H)");
  }
}

void check_split(const IdfRelation& relation, std::vector<std::string>& findings) {
  if (!relation.second) return;
  const double split = relation.a_partir_de;
  const double before = intensity(relation.first, 10, split);
  const double after = intensity(*relation.second, 10, split);
  const double jump = std::fabs(after - before) / before;
  if (jump > bounds.salto_divisao || !(jump >= 0)) {
    findings.push_back("em " + portuguese_number(split) + " min as faixas dão " + tenths(before) +
                       " e " + tenths(after) + " mm/h (10 anos), um salto de " +
                       tenths(jump * 100) + " %, acima de " + tenths(bounds.salto_divisao * 100) +
                       " %: a duração da divisão e a segunda faixa conferem com a fonte?");
  }
}

}  // namespace

const CheckBounds& check_bounds() { return bounds; }

std::vector<std::string> check_relation(const IdfRelation& relation) {
  std::vector<std::string> findings;
  if (const auto* kmbn = std::get_if<IdfCoefficients>(&relation.first)) {
    check_kmbn(*kmbn, range_prefix(relation, false), findings);
  }
  if (relation.second) {
    if (const auto* kmbn = std::get_if<IdfCoefficients>(&*relation.second)) {
      check_kmbn(*kmbn, range_prefix(relation, true), findings);
    }
  }
  const bool exponents_pass = findings.empty();
  check_hour(relation, exponents_pass, findings);
  check_shape(relation, exponents_pass, findings);
  check_split(relation, findings);
  return findings;
}

std::vector<std::string> check_storm(const Validity& validity, double tempo_retorno,
                                     double duracao) {
  std::vector<std::string> findings;
  if (validity.duracoes && !inside(*validity.duracoes, duracao)) {
    findings.push_back("D = " + portuguese_number(duracao) + " min fora da validade do conjunto, " +
                       range_text(*validity.duracoes) +
                       " min: a fonte não garante a intensidade dessa duração");
  }
  if (validity.tempos_retorno && !inside(*validity.tempos_retorno, tempo_retorno)) {
    findings.push_back("T = " + portuguese_number(tempo_retorno) +
                       " anos fora da validade do conjunto, " +
                       range_text(*validity.tempos_retorno) +
                       " anos: a fonte não garante a intensidade desse tempo de retorno");
  }
  return findings;
}

}  // namespace hydrology
