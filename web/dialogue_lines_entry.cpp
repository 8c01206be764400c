// The page's answers as the lines the dialogue reads, in its order: what the
// page hands to a run on standard input, and the lines it checks first.
#include <emscripten.h>

#include <string>
#include <string_view>
#include <vector>

#include "argument_lines.h"
#include "driver/answer_lines.h"
#include "json_text.h"

namespace {

// The answer named `name` of `typed`; null for a name the dialogue has not.
std::string* answer_named(driver::TypedAnswers& typed, std::string_view name) {
  struct Named {
    std::string_view name;
    std::string driver::TypedAnswers::*answer;
  };
  static constexpr Named answers[] = {
      {"municipio", &driver::TypedAnswers::municipio},
      {"k", &driver::TypedAnswers::k},
      {"m", &driver::TypedAnswers::m},
      {"b", &driver::TypedAnswers::b},
      {"n", &driver::TypedAnswers::n},
      {"tempo_retorno", &driver::TypedAnswers::tempo_retorno},
      {"duracao", &driver::TypedAnswers::duracao},
      {"intervalo", &driver::TypedAnswers::intervalo},
  };
  for (const Named& answer : answers) {
    if (answer.name == name) return &(typed.*answer.answer);
  }
  return nullptr;
}

}  // namespace

/// `respostas`: the answers typed, one a line, each NAME=TEXT by the
/// dialogue's names (municipio, k, m, b, n, tempo_retorno, duracao,
/// intervalo). Gives {entrada, linhas: [{resposta, texto, itens}]}: standard
/// input for the run, and each line with the reals its read takes (0 for the
/// menu's choice and the final answer).
extern "C" EMSCRIPTEN_KEEPALIVE const char* pluvo_linhas_da_entrada(const char* respostas) {
  driver::TypedAnswers typed;
  for (const std::string& line : web::arguments_of(respostas)) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string* answer = answer_named(typed, std::string_view(line).substr(0, equals));
    if (answer != nullptr) *answer = line.substr(equals + 1);
  }
  const std::vector<driver::AnswerLine> lines = driver::answer_lines(typed);
  std::string json = "{\"entrada\":";
  web::append_string(json, driver::standard_input_text(lines));
  json += ",\"linhas\":[";
  for (const driver::AnswerLine& line : lines) {
    if (json.back() == '}') json += ',';
    json += "{\"resposta\":";
    web::append_string(json, line.answer);
    json += ",\"texto\":";
    web::append_string(json, line.text);
    json += ",\"itens\":" + std::to_string(line.reals) + '}';
  }
  json += "]}";
  return web::hand_over(std::move(json));
}
