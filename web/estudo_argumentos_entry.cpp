// pluvo-estudo's command line from the page's study form: the page hands in
// its fields by their ids with their values, and the options are written
// under the names of the program's own table, so that the page holds none.
#include <emscripten.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "argument_lines.h"
#include "estudo/study_request.h"

namespace {

using estudo::Option;

struct FormField {
  std::string_view id;  // the page's element
  Option option;
  bool only_when_filled;  // else given as typed, empty or not, for the program to judge
};

constexpr FormField form_fields[] = {
    {"daee", Option::daee, false},
    {"municipio", Option::municipio, false},
    {"k", Option::k, false},
    {"m", Option::m, false},
    {"b", Option::b, false},
    {"n", Option::n, false},
    {"a-partir-de", Option::a_partir_de, true},
    {"k2", Option::k2, true},
    {"m2", Option::m2, true},
    {"b2", Option::b2, true},
    {"n2", Option::n2, true},
    {"daee2", Option::daee2, true},
    {"validade", Option::validade, true},
    {"validade-tr", Option::validade_tr, true},
    {"sem-conferencia", Option::sem_conferencia, true},
    {"tempos-retorno", Option::tr, false},
    {"duracoes", Option::duracao, false},
    {"intervalo", Option::intervalo, false},
    {"metodo", Option::metodo, false},
    {"pico", Option::pico, false},
    {"fonte-estudo", Option::fonte, true},
    {"nome", Option::nome, true},
    {"tabela-ajuste", Option::ajustar, false},
};

// One "id=value" line as its option; a field the table lacks goes as it is,
// for the program to refuse in its own words.
void append_field(std::string& lines, std::string_view line) {
  const std::string_view id = line.substr(0, line.find('='));
  const std::string_view value = id.size() < line.size() ? line.substr(id.size() + 1) : "";
  const auto* field = std::find_if(std::begin(form_fields), std::end(form_fields),
                                   [&](const FormField& entry) { return entry.id == id; });
  if (field != std::end(form_fields) && field->only_when_filled && value.empty()) return;
  if (!lines.empty()) lines += '\n';
  lines += field == std::end(form_fields) ? std::string(line)
                                          : estudo::option_argument(field->option, value);
}

}  // namespace

/// The command line, an argument a line, for the form's `field_lines` (an
/// "id=value" a line, in the page's order); with `every_result`, the study's
/// spreadsheets, SWMM blocks and report are asked for too.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pluvo_estudo_argumentos(const char* field_lines,
                                                                    int every_result) {
  static std::string lines;
  lines.clear();
  for (const std::string& line : web::arguments_of(field_lines)) append_field(lines, line);
  if (every_result) {
    for (const Option option : {Option::csv, Option::swmm, Option::relatorio}) {
      lines += (lines.empty() ? "" : "\n") + estudo::option_argument(option);
    }
  }
  return lines.c_str();
}
