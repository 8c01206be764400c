/*
 * Turns the storms' figures into a right-aligned plain-text table, headings first and one line per
 * storm. All cells become text before any is laid out, because a column's width is known only once
 * its longest cell is.
 */
#include "estudo/summary_text.h"

#include <algorithm>
#include <array>

#include "estudo/study_identity.h"
#include "grafico/report_number.h"

namespace estudo {

namespace {

constexpr std::size_t columns = 6;
using Line = std::array<std::string, columns>;

// Characters, not bytes: "ç" and "–" take one place each on a terminal.
std::size_t shown_width(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // UTF-8 continuation bytes have 10 as their top bits: "ç" is C3 A7, and A7 & C0 gives 80, so
    // only C3 counts.
    return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
  }));
}

Line line_of(const StormLine& storm) {
  return {portuguese(storm.tempo_retorno),
          portuguese(storm.duracao),
          grafico::fixed_decimals(storm.intensidade, 2),
          grafico::fixed_decimals(storm.precipitacao, 2),
          grafico::fixed_decimals(storm.maior_altura, 2),
          grafico::minutes_text(storm.maior_inicio) + "\u2013" +
              grafico::minutes_text(storm.maior_fim)};
}

}  // namespace

std::string summary_text(const std::vector<StormLine>& summary) {
  // The headings are measured like any other line, so an empty summary still gives one heading
  // line.
  std::vector<Line> lines = {{"T (anos)", "Duração (min)", "Intensidade (mm/h)",
                              "Precipitação (mm)", "Maior intervalo (mm)", "Seu tempo (min)"}};
  for (const StormLine& storm : summary) lines.push_back(line_of(storm));
  std::array<std::size_t, columns> widths{};
  for (const Line& line : lines) {
    for (std::size_t c = 0; c < columns; ++c) widths[c] = std::max(widths[c], shown_width(line[c]));
  }
  std::string text;
  for (const Line& line : lines) {
    for (std::size_t c = 0; c < columns; ++c) {
      if (c > 0) text += "  ";
      // Never below zero, which would wrap around: widths[c] is the maximum of this same measure
      // over these same lines.
      text.append(widths[c] - shown_width(line[c]), ' ');
      text += line[c];
    }
    text += '\n';
  }
  return text;
}

}  // namespace estudo
