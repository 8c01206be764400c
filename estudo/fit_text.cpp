/*
 * Writes a fit as text: the coefficients as command-line options, a grid of relative errors, the
 * largest error and the warnings. Options keep the decimal point and the significant digits, while
 * text for the reader gets a decimal comma, so the number helpers aren't interchangeable. The row
 * and column stored in the worst cell index back into the table, so a fit has to be passed with
 * the table it was made from.
 */
#include "estudo/fit_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace estudo {

namespace {

// A coefficient in fixed notation, as the options read it back: its
// significant digits, no exponent, no trailing zeros.
std::string option_number(double value) {
  // Written as a negation so that NaN also gives 0; zero has to leave here because its logarithm
  // isn't finite.
  if (!(std::fabs(value) >= 1e-12)) return "0";
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  // A larger number gets fewer decimals: 1234.5 has magnitude 3 and gets fit_digits - 4, while
  // 0.05 has magnitude -2 and gets fit_digits + 1, both held within 0 and 15.
  const int decimals = std::clamp(hydrology::fit_digits - 1 - magnitude, 0, 15);
  std::array<char, 64> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
  std::string text(buffer.data());
  // Zeros are cut only after a point, so 1200 isn't shortened to 12, while 3.50 becomes 3.5 and
  // 3.00 becomes 3.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

// A number for the reader: a decimal comma, `decimals` after it.
std::string shown(double value, int decimals) {
  // With two decimals, -0.004 is printed as -0.00 and leaves as 0,00.
  std::array<char, 64> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
  std::string text(buffer.data());
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  // A value that rounds to zero has no sign.
  if (text.front() == '-' && text.find_first_not_of("-0,") == std::string::npos) text.erase(0, 1);
  return text;
}

// A duration or return period as the table gave it.
std::string plain(double value) {
  std::string text = option_number(value);
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

std::string set_options(const hydrology::IdfSet& set, const std::string& suffix) {
  // std::get throws if the set holds another kind of coefficients, so a fit passed here must be of
  // the k, m, b, n kind.
  const auto& kmbn = std::get<hydrology::IdfCoefficients>(set);
  return "--k" + suffix + "=" + option_number(kmbn.k) + " --m" + suffix + "=" +
         option_number(kmbn.m) + " --b" + suffix + "=" + option_number(kmbn.b) + " --n" + suffix +
         "=" + option_number(kmbn.n);
}

std::string padded(const std::string& text, std::size_t width) {
  // Widths count characters; the texts here are ASCII but for "ã".
  std::size_t length = 0;
  for (char c : text) {
    // UTF-8 continuation bytes have the top bits 10 and aren't counted, so ã, two bytes long,
    // takes one column.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++length;
  }
  return length >= width ? text : std::string(width - length, ' ') + text;
}

std::string where(const hydrology::IntensityTable& table, const hydrology::FitCell& cell) {
  return plain(table.duracoes[cell.row]) + " min e " + plain(table.tempos_retorno[cell.column]) +
         " anos";
}

}  // namespace

std::string fit_options(const hydrology::IdfFit& fit) {
  std::string text = set_options(fit.relation.first, "");
  if (fit.relation.second) {
    text += ' ';
    text += set_options(*fit.relation.second, "2");
    text += " --a-partir-de=";
    text += option_number(fit.relation.a_partir_de);
  }
  return text;
}

std::string fit_text(const hydrology::IntensityTable& table, const hydrology::IdfFit& fit) {
  std::string text = "Coeficientes ajustados (i = k·T^m / (t + b)^n, mm/h):\n" + fit_options(fit) +
                     "\n\nErro relativo, (ajustada − impressa) / impressa, %:\n";
  constexpr std::size_t width = 9;
  text += padded("min", width);
  for (double years : table.tempos_retorno) text += padded("T=" + plain(years), width);
  text += "\n";
  for (std::size_t i = 0; i < fit.cells.size(); ++i) {
    text += padded(plain(table.duracoes[i]), width);
    for (const hydrology::FitCell& cell : fit.cells[i]) {
      // The error is a fraction of the printed value: 40 printed and 42 fitted give 0.05, shown as
      // 5,00.
      text += padded(shown(cell.error * 100, 2), width);
    }
    text += "\n";
  }
  text += "\nMaior erro: " + fit_largest_text(table, fit) + "\n";
  return text;
}

std::string fit_largest_text(const hydrology::IntensityTable& table, const hydrology::IdfFit& fit) {
  return shown(fit.worst.error * 100, 2) + " % em " + where(table, fit.worst) + " (impressa " +
         shown(table.intensidades[fit.worst.row][fit.worst.column], 2) + ", ajustada " +
         shown(fit.worst.fitted, 2) + " mm/h)";
}

std::vector<std::string> fit_warnings(const hydrology::IntensityTable& table,
                                      const hydrology::IdfFit& fit) {
  std::vector<std::string> warnings = fit.notes;
  // The negated test also warns when the error is NaN, which a plain greater-than would let
  // through.
  if (!(std::fabs(fit.worst.error) <= fit_warning_error)) {
    warnings.push_back("o maior erro do ajuste, " + shown(fit.worst.error * 100, 2) + " % em " +
                       where(table, fit.worst) + ", passa de " + shown(fit_warning_error * 100, 0) +
                       " %: confira essa célula na fonte, ou a tabela não segue esta forma");
  }
  return warnings;
}

}  // namespace estudo
