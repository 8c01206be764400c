// The figure's title the page gives a run whose title field is left empty:
// the storm's place, return period and duration, which the page knows and
// the bare tables do not. The answers are read again from standard input by
// the dialogue's own questions, so the title names the storm the run made.
#include <emscripten.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "driver/dialogue.h"
#include "estudo/study_request.h"
#include "grafico/figure_wording.h"
#include "hydrology/idf.h"
#include "hydrology/portuguese_number.h"
#include "textio/console_input.h"
#include "textio/list_reader.h"
#include "textio/units.h"

namespace {

// The built-in set's place, as the study names it, or none for typed
// coefficients.
std::string_view place_of(const driver::Answers& answers) {
  if (answers.typed_coefficients) return {};
  for (std::size_t index = 0; index < std::size(hydrology::presets); ++index) {
    if (hydrology::presets[index].municipio == answers.municipio) {
      return estudo::municipality_name(index);
    }
  }
  return {};
}

}  // namespace

/// The title for the answers on standard input ("Tubarão: T = 25 anos, 120
/// min").
extern "C" EMSCRIPTEN_KEEPALIVE const char* pluvo_titulo_da_chuva() {
  static std::string title;
  textio::connect_console_output();
  textio::StandardInput standard_input;
  textio::ListReader reader(standard_input, textio::console_input_unit, textio::console_input_name);
  const driver::Answers answers = driver::ask_questions(reader);
  textio::disconnect_all_units();
  title =
      grafico::storm_title(place_of(answers), hydrology::portuguese_number(answers.tempo_retorno),
                           hydrology::portuguese_number(answers.duracao));
  return title.c_str();
}
