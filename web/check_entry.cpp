// The dialogue's questions, asked as a run asks them, before the run: what
// the program will read from the answers and then do with the steps, for the
// page's warnings. A failed read ends the instance with the program's
// report, which the worker shows.
#include <emscripten.h>

#include <string>
#include <utility>

#include "driver/dialogue.h"
#include "json_text.h"
#include "storm/huff_tables.h"
#include "textio/console_input.h"
#include "textio/list_reader.h"
#include "textio/units.h"

namespace {

EM_JS(void, tell_check, (const char* json),
      { Module["conferencia"] = JSON.parse(UTF8ToString(json)); });

// What the run will make of the steps: "estouro", it stops with its report;
// "vazia", the files hold no interval; "parcial", the last step does not end
// at the duration, so the steps' depths do not add up to the design depth;
// "exata", the storm asked for.
const char* steps_case(const storm::StepPlan& plan) {
  if (plan.overflow) return "estouro";
  if (plan.rows == 0) return "vazia";
  if (plan.last_fraction != 1) return "parcial";
  return "exata";
}

// The values read and the plan of the steps, as JSON.
std::string check_json(const driver::Answers& answers, const storm::StepPlan& plan) {
  using web::append_number;
  std::string json = "{\"municipio\":" + std::to_string(answers.municipio);
  json += std::string(",\"digitados\":") + (answers.typed_coefficients ? "true" : "false");
  const std::pair<const char*, double> values[] = {{"k", answers.idf.k},
                                                   {"m", answers.idf.m},
                                                   {"b", answers.idf.b},
                                                   {"n", answers.idf.n},
                                                   {"tempo_retorno", answers.tempo_retorno},
                                                   {"duracao", answers.duracao},
                                                   {"intervalo", answers.intervalo}};
  for (const auto& [name, value] : values) {
    json += std::string(",\"") + name + "\":";
    append_number(json, value);
  }
  json += ",\"passos\":{\"caso\":\"" + std::string(steps_case(plan)) + '"';
  json += ",\"npassos\":" + std::to_string(plan.npassos);
  json += std::string(",\"estouro\":") + (plan.overflow ? "true" : "false");
  json += ",\"linhas\":" + std::to_string(plan.rows);
  json += ",\"fracao_final\":";
  append_number(json, plan.last_fraction);
  json += ",\"tempo_final\":";
  append_number(json, plan.last_time);
  json += "}}";
  return json;
}

}  // namespace

/// The dialogue's questions on standard input, as a run asks them, and what
/// the run will then do with the steps: the values read, the step count, the
/// overflow report or the rows, and where the table ends; told to
/// Module.conferencia before the final read, which follows, so that a final
/// read that fails (the answers ran out) leaves both that and its report.
extern "C" EMSCRIPTEN_KEEPALIVE void pluvo_conferir() {
  textio::connect_console_output();
  textio::StandardInput standard_input;
  textio::ListReader reader(standard_input, textio::console_input_unit, textio::console_input_name);
  const driver::Answers answers = driver::ask_questions(reader);
  tell_check(check_json(answers, storm::plan_steps(answers.duracao, answers.intervalo)).c_str());
  driver::read_final_answer(reader);
  textio::disconnect_all_units();
}
