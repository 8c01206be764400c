#include "estudo/typed_number.h"

#include <string>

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

// A decimal text as its significant digits times 10^exponent, zeros on
// either end dropped (no digits for zero); false when it is not digits with
// at most one mark.
struct Decimal {
  std::string digits;
  long exponent = 0;
};

bool decimal_of(std::string_view text, Decimal& decimal) {
  decimal = {};
  bool after_mark = false;
  bool any = false;
  for (char c : text) {
    if (is_mark(c) && !after_mark) {
      after_mark = true;
      continue;
    }
    if (!is_digit(c)) return false;
    any = true;
    if (after_mark) --decimal.exponent;
    if (c != '0' || !decimal.digits.empty()) decimal.digits += c;
  }
  while (!decimal.digits.empty() && decimal.digits.back() == '0') {
    decimal.digits.pop_back();
    ++decimal.exponent;
  }
  return any;
}

bool not_below(const std::string& a, const std::string& b) {
  return a.size() != b.size() ? a.size() > b.size() : a >= b;
}

// a - b for a >= b, both without leading zeros, and the result without them.
void subtract(std::string& a, const std::string& b) {
  int borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::size_t at = a.size() - 1 - i;
    int digit = a[at] - '0' - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
    borrow = digit < 0 ? 1 : 0;
    a[at] = static_cast<char>('0' + digit + 10 * borrow);
  }
  const std::size_t first = a.find_first_not_of('0');
  a.erase(0, first == std::string::npos ? a.size() : first);
}

// Whether `digits` followed by `zeros` zeros is a multiple of `divisor`, by
// long division: any length, as typed.
bool is_multiple(const std::string& digits, long zeros, const std::string& divisor) {
  std::string remainder;
  auto bring_down = [&](char digit) {
    if (digit != '0' || !remainder.empty()) remainder += digit;
    while (not_below(remainder, divisor)) subtract(remainder, divisor);
  };
  for (char digit : digits) bring_down(digit);
  for (long i = 0; i < zeros && !remainder.empty(); ++i) bring_down('0');
  return remainder.empty();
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
  Decimal p;
  Decimal w;
  if (!decimal_of(part, p) || !decimal_of(whole, w) || p.digits.empty()) return false;
  if (w.digits.empty()) return true;
  // w's digits end in one that is not 0, so no multiple of 10 divides them:
  // a part with a lower last decimal place never fits a whole number of times.
  if (w.exponent < p.exponent) return false;
  return is_multiple(w.digits, w.exponent - p.exponent, p.digits);
}

}  // namespace estudo
