/*
 * Holds the console conversation from the banner to the last read: it asks for the inputs,
 * computes the design rainfall, builds the tables, writes the result files and reports the
 * numbers. Prompts and reads go through small helpers, which pass a statement number to the record
 * layer. The steps of a run are chained, each using values from earlier ones, and a host may hear
 * of them through the observer kept at file scope, which has to be set before the run starts.
 */
#include "driver/dialogue.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "driver/run_observer.h"
#include "hydrology/idf.h"
#include "storm/huff_tables.h"
#include "storm/result_files.h"
#include "textio/console_input.h"
#include "textio/list_reader.h"
#include "textio/record_writer.h"
#include "textio/result_layout.h"
#include "textio/units.h"

namespace driver {

namespace {

constexpr int console = textio::console_output_unit;

// The statement numbers below are the ones failure reports show.
void write_text(int line, std::string_view text) {
  textio::OutputUnit& out = textio::begin_record(console, line);
  textio::put_text(out, text);
  textio::end_record(out);
}

void write_empty(int line) { textio::end_record(textio::begin_record(console, line)); }

void read_integer(textio::ListReader& in, int line, std::int32_t& item) {
  in.begin_read(line);
  in.read_integer(item);
  in.end_read();
}

void read_real(textio::ListReader& in, int line, double& item) {
  in.begin_read(line);
  in.read_real(item);
  in.end_read();
}

// All four items sit between one begin_read and one end_read, so they form a single list, typed in
// the order k, m, b, n, and a failure in it carries one statement number.
void read_coefficients(textio::ListReader& in, int line, hydrology::IdfCoefficients& idf) {
  in.begin_read(line);
  in.read_real(idf.k);
  in.read_real(idf.m);
  in.read_real(idf.b);
  in.read_real(idf.n);
  in.end_read();
}

void write_report(const hydrology::DesignRainfall& rainfall) {
  write_text(132, "RESULTADO!");
  textio::OutputUnit& out = textio::begin_record(console, 133);
  textio::put_text(out, "a intensidade (mm/h) e a precipitacao (mm) sao: ");
  textio::put_real(out, rainfall.intensidade);
  textio::put_real(out, rainfall.precipitacao);
  textio::end_record(out);
  write_empty(134);
  write_text(135, std::string("os arquivos ") + textio::curve_file_name + " e " +
                      textio::hyetograph_file_name + " foram criados!");
  write_empty(136);
  // The address is joined to the literal before it, so the macro must expand to a string literal
  // for this to compile.
  write_text(137,
             "caso tenha alguma sugestao para aperfeicoar o aplicativo mande um e-mail "
             "para " PLUVO_CONTACT_EMAIL);
  write_text(138, "insira um valor qualquer para finalizar");
}

// "IDF do municipio de: 0 - generico; 1 - Tubarao; 2 - Florianopolis (Vuxo, 2011)",
// from the built-in sets, which the page shows too.
std::string menu_text() {
  std::string menu = "IDF do municipio de: " + std::to_string(generic_choice) + " - generico";
  for (const hydrology::Preset& preset : hydrology::presets) {
    menu += "; " + std::to_string(preset.municipio) + " - " + preset.nome;
  }
  return menu + " " + hydrology::presets_source;
}

// Starts with null callbacks, so a program that never calls observe_runs gets none.
RunObserver observer;

}  // namespace

void observe_runs(const RunObserver& observer_of_runs) { observer = observer_of_runs; }

Answers ask_questions(textio::ListReader& console_input) {
  Answers answers;
  write_text(15, "Criador de Hietograma de Projeto baseado no quarto quartil de Huff");
  write_text(16, "Desenvolvedor: Zalmorin");
  write_empty(17);
  write_text(18, menu_text());
  read_integer(console_input, 19, answers.municipio);

  // A number without a built-in set, not just 0, leads to the typed coefficients; a known one
  // fills idf and skips statements 36 and 37. answer_lines makes the same test and lists the
  // answers in this order, so a question added or moved here needs the same change there.
  answers.typed_coefficients = !hydrology::preset_coefficients(answers.municipio, answers.idf);
  if (answers.typed_coefficients) {
    write_text(36, "Digite os coeficientes: k, m, b, n");
    read_coefficients(console_input, coefficients_statement, answers.idf);
  }
  write_text(41, "informe o tempo de retorno (anos)");
  read_real(console_input, return_period_statement, answers.tempo_retorno);
  write_text(44, "Tempo de duracao da precipitacao em minutos");
  read_real(console_input, 45, answers.duracao);
  write_text(47, "Intervalo de tempo em minutos");
  read_real(console_input, 48, answers.intervalo);
  return answers;
}

void read_final_answer(textio::ListReader& console_input) {
  std::int32_t final_answer = 0;
  read_integer(console_input, 139, final_answer);
}

void run_dialogue() {
  // Unit 5, the dialogue's reader of standard input, lives as long as the dialogue.
  textio::StandardInput standard_input;
  textio::ListReader console_input(standard_input, textio::console_input_unit,
                                   textio::console_input_name);

  const Answers answers = ask_questions(console_input);
  const hydrology::DesignRainfall rainfall =
      hydrology::design_rainfall(answers.idf, answers.tempo_retorno, answers.duracao);
  if (observer.design_rainfall != nullptr) observer.design_rainfall(rainfall);
  storm::HuffTables tables =
      storm::build_tables(answers.duracao, answers.intervalo, rainfall.precipitacao);
  // rows_written is handed on even when null, unlike the other two callbacks, which are tested
  // here.
  storm::write_result_files(tables, observer.rows_written);
  if (observer.files_written != nullptr) observer.files_written(tables);

  // Comes after the files because its text says they were created.
  write_report(rainfall);
  read_final_answer(console_input);
}

}  // namespace driver
