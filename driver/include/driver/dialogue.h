// The console dialogue, from the banner to the final read.
#pragma once

#include <cstdint>

#include "hydrology/idf.h"

namespace textio {
class ListReader;
}

namespace driver {

/// The dialogue's answers, as the program reads them.
struct Answers {
  std::int32_t municipio = 0;
  bool typed_coefficients = false;  // no built-in set for the choice
  hydrology::IdfCoefficients idf;
  double tempo_retorno = 0;
  double duracao = 0;
  double intervalo = 0;
};

/// The menu's choice of coefficients typed at the next prompt; any choice
/// without a built-in set is read as it.
inline constexpr std::int32_t generic_choice = 0;

/// The statements that read the coefficients and the return period, as
/// failure reports name them: the page reads the coefficients' line alone
/// too.
inline constexpr int coefficients_statement = 37;
inline constexpr int return_period_statement = 42;

/// The banner and the questions up to the interval, each prompt written and
/// its answer read from `console_input`. A failed read ends the run inside
/// the record layer.
Answers ask_questions(textio::ListReader& console_input);

/// The last read, of any value, that ends the dialogue.
void read_final_answer(textio::ListReader& console_input);

/// Runs the whole dialogue once. Failures end the run inside the record
/// layer; returning means the dialogue reached its end.
void run_dialogue();

}  // namespace driver
