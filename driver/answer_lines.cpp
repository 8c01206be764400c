#include "driver/answer_lines.h"

#include <charconv>

#include "hydrology/idf.h"

namespace driver {
namespace {

// Whether the menu's choice typed names a built-in set, as the dialogue's
// integer read of it would find; a text that is no integer has none.
bool names_a_preset(std::string_view choice) {
  while (!choice.empty() && choice.front() == ' ') choice.remove_prefix(1);
  while (!choice.empty() && choice.back() == ' ') choice.remove_suffix(1);
  int municipio = 0;
  const auto [end, error] =
      std::from_chars(choice.data(), choice.data() + choice.size(), municipio);
  if (error != std::errc() || end != choice.data() + choice.size()) return false;
  hydrology::IdfCoefficients unused;
  return hydrology::preset_coefficients(municipio, unused);
}

}  // namespace

std::vector<AnswerLine> answer_lines(const TypedAnswers& typed) {
  std::vector<AnswerLine> lines;
  lines.push_back({"municipio", typed.municipio, 0});
  if (!names_a_preset(typed.municipio)) {
    lines.push_back({"coeficientes", typed.k + ' ' + typed.m + ' ' + typed.b + ' ' + typed.n, 4});
  }
  lines.push_back({"tempo_retorno", typed.tempo_retorno, 1});
  lines.push_back({"duracao", typed.duracao, 1});
  lines.push_back({"intervalo", typed.intervalo, 1});
  lines.push_back({"final", "0", 0});
  return lines;
}

std::string standard_input_text(const std::vector<AnswerLine>& lines) {
  std::string text;
  for (const AnswerLine& line : lines) text += line.text + '\n';
  return text;
}

}  // namespace driver
