#include "estudo/typed_number.h"

#include <cstdint>

#include "grafico/console.h"
#include "numeric/decimal_parse.h"

namespace estudo {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_mark(char c) { return c == '.' || c == ','; }
bool is_separator(char c) { return c == ' ' || c == '\t' || c == ';'; }

std::string of_option(std::string_view option, std::string_view text) {
  return "o valor " + grafico::in_quotes(text) + " de " + std::string(option);
}

// "1,234.5" read as this program reads it: the first mark is the decimal
// one, and the rest does not belong to a number.
std::string two_marks(std::string_view option, std::string_view text, std::size_t second) {
  std::string read(text.substr(0, second));
  for (char& c : read) {
    if (c == ',') c = '.';
  }
  return of_option(option, text) + " tem duas marcas decimais: aqui a vírgula e o ponto são " +
         "ambos a marca decimal, e " + grafico::in_quotes(text.substr(0, second)) + " já é " +
         read + "; escreva o número com uma só marca (1234.5 ou 1234,5)";
}

// A decimal text's digits as a whole number and how many of them follow the
// mark; false when they do not fit.
bool scaled_digits(std::string_view text, std::uint64_t& digits, int& decimals) {
  digits = 0;
  decimals = 0;
  bool after_mark = false;
  for (char c : text) {
    if (is_mark(c)) {
      after_mark = true;
      continue;
    }
    if (!is_digit(c)) return false;
    if (digits > (UINT64_MAX - 9) / 10) return false;
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    if (after_mark) ++decimals;
  }
  return true;
}

bool scale_up(std::uint64_t& digits, int times) {
  for (; times > 0; --times) {
    if (digits > UINT64_MAX / 10) return false;
    digits *= 10;
  }
  return true;
}

}  // namespace

bool read_typed_number(std::string_view option, std::string_view text, TypedNumber& number,
                       std::string& problem) {
  std::string point(text);
  std::size_t start = 0;
  if (!point.empty() && (point[0] == '+' || point[0] == '-')) start = 1;
  std::size_t mark = std::string::npos;
  bool digits = false;
  for (std::size_t i = start; i < point.size(); ++i) {
    if (is_digit(point[i])) {
      digits = true;
    } else if (is_mark(point[i])) {
      if (mark != std::string::npos) {
        problem = two_marks(option, text, i);
        return false;
      }
      mark = i;
      point[i] = '.';
    } else {
      problem = of_option(option, text) + " não é um número";
      return false;
    }
  }
  double value = 0;
  if (!digits || !numeric::parse_decimal(point.data(), point.data() + point.size(), value)) {
    problem = of_option(option, text) + " não é um número";
    return false;
  }
  number.value = value;
  number.text = point[0] == '+' ? point.substr(1) : point;
  return true;
}

bool read_number_list(std::string_view option, std::string_view text,
                      std::vector<TypedNumber>& numbers, std::vector<std::string>& problems) {
  bool all_read = true;
  bool any = false;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && is_separator(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() && !is_separator(text[end])) ++end;
    if (end == at) break;
    any = true;
    TypedNumber number;
    std::string problem;
    if (read_typed_number(option, text.substr(at, end - at), number, problem)) {
      numbers.push_back(number);
    } else {
      problems.push_back(problem);
      all_read = false;
    }
    at = end;
  }
  if (!any) {
    problems.push_back(std::string(option) + " precisa de ao menos um valor, e " +
                       grafico::in_quotes(text) + " não tem nenhum");
    return false;
  }
  return all_read;
}

bool divides_exactly(std::string_view part, std::string_view whole) {
  std::uint64_t part_digits = 0;
  std::uint64_t whole_digits = 0;
  int part_decimals = 0;
  int whole_decimals = 0;
  if (!scaled_digits(part, part_digits, part_decimals) ||
      !scaled_digits(whole, whole_digits, whole_decimals) || part_digits == 0) {
    return false;
  }
  // Both to the same number of decimals, then a whole-number division.
  if (!scale_up(part_digits, whole_decimals - part_decimals) ||
      !scale_up(whole_digits, part_decimals - whole_decimals)) {
    return false;
  }
  return whole_digits % part_digits == 0;
}

}  // namespace estudo
