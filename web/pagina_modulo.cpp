// What the page asks of the program, beside its main: the built-in sets, the
// reading of the answers and the plan of the steps before a run, and, during
// a run, its numbers, its progress and the rows it shows. Everything is the
// program's own: the list reader, the dialogue's questions, the step plan and
// the real field. Answers come in on standard input, as in a run; a failed
// read ends the instance with the program's report, which the worker shows.
// Results go out as JSON text.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "driver/dialogue.h"
#include "driver/run_observer.h"
#include "grafico/record_parser.h"
#include "grafico/report_number.h"
#include "hydrology/idf.h"
#include "json_text.h"
#include "numeric/decimal_digits.h"
#include "platform/platform.h"
#include "storm/huff_tables.h"
#include "textio/console_input.h"
#include "textio/list_reader.h"
#include "textio/real_field.h"
#include "textio/result_layout.h"
#include "textio/units.h"

namespace {

using web::append_number;
using web::append_string;
using web::hand_over;

// The largest buffer a worker can hand to its page.
constexpr std::uint64_t largest_handed_file = 2147483647;

// What a file of this run may hold (pluvo_observar).
std::uint64_t file_capacity = largest_handed_file;

// ---- JSON text ----------------------------------------------------------------

// The shortest decimal that names a single-precision constant, as published.
void append_published(std::string& out, float value) {
  const double widened = value;
  if (widened == 0) return void(out += "0");
  for (int precision = 1; precision < 17; ++precision) {
    const numeric::RoundedDigits digits =
        numeric::rounded_decimal_digits(std::fabs(widened), precision);
    std::string text = std::to_string(digits.significand) + "e" +
                       std::to_string(digits.exponent - digits.count + 1);
    if (std::strtof(text.c_str(), nullptr) == std::fabs(value)) {
      if (widened < 0) out += '-';
      return void(out += text);
    }
  }
  append_number(out, widened);
}

// The real field the files and the console show, without the blanks around it.
void append_field(std::string& out, double value) {
  char field[25];
  textio::write_real(value, field);
  std::size_t start = 0;
  std::size_t end = sizeof field;
  while (start < end && field[start] == ' ') ++start;
  while (end > start && field[end - 1] == ' ') --end;
  out += '"';
  out.append(field + start, end - start);
  out += '"';
}

// ---- The run, as the page sees it ---------------------------------------------

const storm::HuffTables* written_tables = nullptr;

EM_JS(void, tell_design_rainfall, (const char* json),
      { Module["observador"].numeros(JSON.parse(UTF8ToString(json))); });
EM_JS(void, tell_rows_written, (double written, double total),
      { Module["observador"].progresso(written, total); });
EM_JS(void, tell_check, (const char* json),
      { Module["conferencia"] = JSON.parse(UTF8ToString(json)); });
EM_JS(void, tell_files_written, (double rows), { Module["observador"].tabelas(rows); });

// Both numbers as the console prints them, and rounded as a report reads
// them ("43,18"), by the report's own rounding.
void design_rainfall_known(const hydrology::DesignRainfall& rainfall) {
  std::string json = "{\"intensidade\":";
  append_field(json, rainfall.intensidade);
  json += ",\"precipitacao\":";
  append_field(json, rainfall.precipitacao);
  json += ",\"intensidadeArredondada\":\"" + grafico::fixed_decimals(rainfall.intensidade, 2);
  json += "\",\"precipitacaoArredondada\":\"" + grafico::fixed_decimals(rainfall.precipitacao, 2);
  json += "\"}";
  tell_design_rainfall(json.c_str());
}

// The memory file system grows a file by an eighth at a time, copying it
// whole each time. Once a file's first rows are in it, the file is given its
// whole length at once (every record has one length, and no file more than
// the page can be handed), which its rows then fill; a run that stops before
// leaves it longer, but a failed run's files are never shown.
void make_room_for_rows(const char* name, std::size_t rows) {
  const std::uint64_t length =
      std::min<std::uint64_t>(std::uint64_t{rows} * textio::result_record_size, file_capacity);
  int error = 0;
  const int descriptor = platform::open_file(name, platform::OpenMode::write_only_create, error);
  if (descriptor < 0) return;
  const platform::FileInfo info = platform::query_file(descriptor);
  if (info.known && info.regular && static_cast<std::uint64_t>(info.size) < length) {
    platform::set_length(descriptor, static_cast<std::int64_t>(length));
  }
  platform::close_descriptor(descriptor);
}

// Both files' rows: the curve's, then the hyetograph's.
void rows_written(std::size_t written, std::size_t total) {
  const std::size_t rows = total / 2;
  const bool in_curve = written < rows;
  const std::size_t in_file = in_curve ? written : written - rows;
  if (in_file > 0 && in_file < rows) {
    make_room_for_rows(in_curve ? textio::curve_file_name : textio::hyetograph_file_name, rows);
  }
  tell_rows_written(static_cast<double>(written), static_cast<double>(total));
}

void files_written(const storm::HuffTables& tables) {
  written_tables = &tables;
  tell_files_written(static_cast<double>(tables.rows));
  written_tables = nullptr;
}

}  // namespace

extern "C" {

/// The built-in sets: the menu's choice and name, the published coefficients
/// and the values the computation uses, and their source.
EMSCRIPTEN_KEEPALIVE const char* pluvo_predefinicoes() {
  std::string json = "{\"fonte\":";
  append_string(json, hydrology::presets_source);
  json += ",\"conjuntos\":[";
  for (const hydrology::Preset& preset : hydrology::presets) {
    if (json.back() == '}') json += ',';
    json += "{\"municipio\":" + std::to_string(preset.municipio) + ",\"nome\":";
    append_string(json, preset.nome);
    const float published[] = {preset.k, preset.m, preset.b, preset.n};
    const hydrology::IdfCoefficients used = preset.widened();
    const double widened[] = {used.k, used.m, used.b, used.n};
    const char* names[] = {"k", "m", "b", "n"};
    json += ",\"publicados\":{";
    for (int i = 0; i < 4; ++i) {
      json += std::string(i ? "," : "") + "\"" + names[i] + "\":";
      append_published(json, published[i]);
    }
    json += "},\"usados\":{";
    for (int i = 0; i < 4; ++i) {
      json += std::string(i ? "," : "") + "\"" + names[i] + "\":";
      append_number(json, widened[i]);
    }
    json += "}}";
  }
  json += "]}";
  return hand_over(std::move(json));
}

/// The names of the files a run writes (pluvo-grafico names its own results:
/// pluvo_nome_do_resultado).
EMSCRIPTEN_KEEPALIVE const char* pluvo_arquivos() {
  std::string json = "{\"curva\":";
  append_string(json, textio::curve_file_name);
  json += ",\"hietograma\":";
  append_string(json, textio::hyetograph_file_name);
  json += '}';
  return hand_over(std::move(json));
}

/// One answer's line alone on standard input, followed by a line with a
/// slash: the values a read of `items` + 1 reals takes from it, null for an
/// item the line leaves as it was (a null value, a slash, nothing). A line
/// that is `items` values and nothing more gives them and a last null.
EMSCRIPTEN_KEEPALIVE const char* pluvo_ler_linha(int items) {
  // A value no read can give: a NaN with a payload of its own.
  const std::uint64_t untouched_bits = 0x7ff4'7a6c'0000'0001;
  double values[8];
  const int count = items + 1 < 8 ? items + 1 : 8;
  for (int i = 0; i < count; ++i) std::memcpy(&values[i], &untouched_bits, sizeof(double));
  textio::StandardInput standard_input;
  textio::ListReader reader(standard_input, textio::console_input_unit, textio::console_input_name);
  // The line the page reads alone is the coefficients': a failure names
  // their statement, as the console does.
  reader.begin_read(driver::coefficients_statement);
  for (int i = 0; i < count; ++i) reader.read_real(values[i]);
  reader.end_read();
  std::string json = "{\"valores\":[";
  for (int i = 0; i < count; ++i) {
    if (i > 0) json += ',';
    std::uint64_t bits;
    std::memcpy(&bits, &values[i], sizeof bits);
    if (bits == untouched_bits) json += "null";
    else append_number(json, values[i]);
  }
  json += "]}";
  return hand_over(std::move(json));
}

/// The dialogue's questions on standard input, as a run asks them, and what
/// the run will then do with the steps: the values read, the step count, the
/// overflow report or the rows, and where the table ends; told to
/// Module.conferencia before the final read, which follows, so that a final
/// read that fails (the answers ran out) leaves both that and its report.
EMSCRIPTEN_KEEPALIVE void pluvo_conferir() {
  textio::connect_console_output();
  textio::StandardInput standard_input;
  textio::ListReader reader(standard_input, textio::console_input_unit, textio::console_input_name);
  const driver::Answers answers = driver::ask_questions(reader);
  const storm::StepPlan plan = storm::plan_steps(answers.duracao, answers.intervalo);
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
  json += ",\"passos\":{\"npassos\":" + std::to_string(plan.npassos);
  json += std::string(",\"estouro\":") + (plan.overflow ? "true" : "false");
  json += ",\"linhas\":" + std::to_string(plan.rows);
  json += ",\"fracao_final\":";
  append_number(json, plan.last_fraction);
  json += ",\"tempo_final\":";
  append_number(json, plan.last_time);
  json += "}}";
  tell_check(json.c_str());
  driver::read_final_answer(reader);
  textio::disconnect_all_units();
}

/// Before main: the run tells Module.observador its numbers, its progress
/// and, once written, its rows; a file may hold at most `capacidade` bytes
/// (0: what the page can be handed).
EMSCRIPTEN_KEEPALIVE void pluvo_observar(double capacidade) {
  driver::observe_runs({design_rainfall_known, rows_written, files_written});
  file_capacity = capacidade > 0 ? static_cast<std::uint64_t>(capacidade) : largest_handed_file;
  platform::set_file_capacity(file_capacity);
}

/// Row `linha` (from 0) of both tables as the files show it, while the
/// observer hears that they are written: ["t/d", "P/Ptotal", "t", "P"].
EMSCRIPTEN_KEEPALIVE const char* pluvo_linha_da_tabela(double linha) {
  if (written_tables == nullptr || !(linha >= 0) ||
      linha >= static_cast<double>(written_tables->rows))
    return hand_over("null");
  const std::size_t row = static_cast<std::size_t>(linha);
  std::string json = "[";
  append_field(json, written_tables->hufa[row].time);
  json += ',';
  append_field(json, written_tables->hufa[row].depth);
  json += ',';
  append_field(json, written_tables->iet[row].time);
  json += ',';
  append_field(json, written_tables->iet[row].depth);
  json += ']';
  return hand_over(std::move(json));
}

}  // extern "C"
