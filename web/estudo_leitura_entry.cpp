// pluvo-estudo's reading of the page's options before a study is made: the
// check's findings, in the words the program writes after "conferência: ",
// and the IDF table and curves of the relation the storms will take, each
// cell from the range that holds at its duration and written as the report
// writes an intensity. The page shows them and then runs the study on the
// same options; nothing here is decided twice.
#include <emscripten.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "argument_lines.h"
#include "estudo/coefficient_check.h"
#include "estudo/storm_names.h"
#include "estudo/study_request.h"
#include "grafico/idf_figure.h"
#include "grafico/report_number.h"
#include "hydrology/idf_relation.h"
#include "idf_table.h"
#include "json_text.h"
#include "name_limits.h"

namespace {

using web::append_string;

// The durations of the table (minutes): the page's table's, with the
// study's own and the split between ranges.
std::vector<double> table_durations(const estudo::StudyRequest& request,
                                    const hydrology::IdfRelation& relation) {
  std::vector<double> duracoes(std::begin(web::idf_table_durations),
                               std::end(web::idf_table_durations));
  for (const estudo::TypedNumber& duracao : request.duracoes) duracoes.push_back(duracao.value);
  if (relation.second) duracoes.push_back(relation.a_partir_de);
  std::sort(duracoes.begin(), duracoes.end());
  duracoes.erase(std::unique(duracoes.begin(), duracoes.end()), duracoes.end());
  return duracoes;
}

// 1 or 2: the range whose set gives the intensity at `duracao`.
int range_at(const hydrology::IdfRelation& relation, double duracao) {
  return relation.second && &hydrology::set_at(relation, duracao) == &*relation.second ? 2 : 1;
}

std::string years_text(const estudo::TypedNumber& tempo) {
  std::string text = tempo.text;
  std::replace(text.begin(), text.end(), '.', ',');
  return "T = " + text + (tempo.value == 1 ? " ano" : " anos");
}

// The table as JSON: its return periods' headings, and a row a duration with
// its range and its cells, {texto, exato}.
void append_table(std::string& json, const estudo::StudyRequest& request,
                  const hydrology::IdfRelation& relation, const std::vector<double>& duracoes) {
  json += "{\"tempos\":[";
  for (const estudo::TypedNumber& tempo : request.tempos_retorno) {
    if (json.back() != '[') json += ',';
    append_string(json, years_text(tempo));
  }
  json += "],\"segunda\":";
  append_string(json, relation.second ? grafico::minutes_text(relation.a_partir_de) : "");
  json += ",\"linhas\":[";
  for (const double duracao : duracoes) {
    if (json.back() != '[') json += ',';
    json += "{\"duracao\":";
    append_string(json, grafico::minutes_text(duracao));
    json += ",\"faixa\":" + std::to_string(range_at(relation, duracao)) + ",\"celulas\":[";
    for (const estudo::TypedNumber& tempo : request.tempos_retorno) {
      const double valor = hydrology::intensity(relation, tempo.value, duracao);
      if (json.back() != '[') json += ',';
      json += "{\"texto\":";
      append_string(json, grafico::fixed_decimals(valor, 2));
      json += ",\"exato\":";
      append_string(json, grafico::program_digits(valor));
      json += '}';
    }
    json += "]}";
  }
  json += "]}";
}

std::string curves_svg(const estudo::StudyRequest& request, const hydrology::IdfRelation& relation,
                       const std::vector<double>& duracoes) {
  grafico::IdfFigureContent content;
  content.title = "Curvas IDF do estudo";
  content.note.clear();  // curves alone, no printed points
  content.description =
      "Intensidade (mm/h) em função da duração (min), uma curva para cada tempo de retorno do "
      "estudo, pela relação que as chuvas do estudo tomam.";
  for (const estudo::TypedNumber& tempo : request.tempos_retorno) {
    grafico::IdfFigureSeries series;
    series.label = years_text(tempo);
    for (const double duracao : duracoes) {
      series.curve.emplace_back(duracao, hydrology::intensity(relation, tempo.value, duracao));
    }
    content.series.push_back(std::move(series));
  }
  return grafico::idf_figure_svg(content);
}

}  // namespace

/// The reading of `argument_lines` (the study's options, one a line):
/// {lida, limitesDoNome, prefixo, conferencia: [finding], tabela, curvas}.
/// limitesDoNome, {programa, pagina}, is the longest --nome for the return
/// periods and durations read, refused or not. With options the program
/// refuses, `lida` is false and the rest empty: the run tells why.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pluvo_estudo_leitura(const char* argument_lines) {
  const estudo::ReadOptions read = estudo::read_options(web::arguments_of(argument_lines));
  const bool lida = read.action == estudo::Action::run;
  std::string json = std::string("{\"lida\":") + (lida ? "true" : "false");
  json += ",\"limitesDoNome\":" + web::name_limits_json(estudo::longest_study_nome(
                                      read.request.tempos_retorno, read.request.duracoes));
  json += ",\"prefixo\":";
  append_string(json, estudo::check_prefix);
  json += ",\"conferencia\":[";
  if (lida) {
    for (const std::string& finding : estudo::check_findings(read.request)) {
      if (json.back() != '[') json += ',';
      append_string(json, finding);
    }
  }
  json += "],\"tabela\":";
  if (!lida) {
    json += "null,\"curvas\":\"\"}";
    return web::hand_over(std::move(json));
  }
  const hydrology::IdfRelation relation = estudo::relation_of(read.request);
  const std::vector<double> duracoes = table_durations(read.request, relation);
  append_table(json, read.request, relation, duracoes);
  json += ",\"curvas\":";
  append_string(json, curves_svg(read.request, relation, duracoes));
  json += '}';
  return web::hand_over(std::move(json));
}
