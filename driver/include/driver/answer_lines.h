// The lines a console run reads, in the dialogue's order, for answers typed
// elsewhere (the page's form): what a host hands to the dialogue on standard
// input, and which of them the dialogue reads as typed reals.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace driver {

/// The answers as typed, each by the dialogue's name of it.
struct TypedAnswers {
  std::string municipio;
  std::string k, m, b, n;
  std::string tempo_retorno, duracao, intervalo;
};

/// One line the dialogue reads.
struct AnswerLine {
  std::string_view answer;  // "municipio", "coeficientes", "tempo_retorno", "duracao",
                            // "intervalo", "final"
  std::string text;         // without its line end
  int reals = 0;            // the reals its read takes; 0 for the menu's and the final read
};

/// The menu's choice, then the coefficients "k m b n" on one line when the
/// choice has no built-in set, the return period, the duration, the interval,
/// and the final answer, "0".
std::vector<AnswerLine> answer_lines(const TypedAnswers& typed);

/// The lines as standard input holds them, each ended by a line feed.
std::string standard_input_text(const std::vector<AnswerLine>& lines);

}  // namespace driver
