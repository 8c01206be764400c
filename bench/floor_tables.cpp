// The floor of the whole-run comparison: the same tables and the same bytes
// as the program, without the record layer. It reads the dialogue's answers
// from standard input, builds the tables with the program's own builder,
// formats each 54-byte row with one std::to_chars per value straight into a
// 1 MiB buffer, and writes that buffer whole. Nothing is written to the
// console. The comparison script checks that both files are identical.
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "hydrology/idf.h"
#include "storm/huff_tables.h"

namespace {

constexpr std::size_t buffer_size = 1 << 20;
constexpr std::size_t row_size = 54;

// The answers as blank-separated numbers: choice, [k m b n], T, t, step.
std::vector<double> read_answers() {
  std::string text;
  char chunk[4096];
  for (ssize_t got; (got = ::read(0, chunk, sizeof chunk)) > 0;)
    text.append(chunk, static_cast<std::size_t>(got));
  std::vector<double> numbers;
  const char* cursor = text.c_str();
  for (char* end;; cursor = end) {
    double value = std::strtod(cursor, &end);
    if (end == cursor) break;
    numbers.push_back(value);
  }
  return numbers;
}

// One 25-character field: to_chars to 17 significant digits at column 2 (3
// below 1), then the point moved for the fixed form or the exponent widened
// to three digits for the exponent form.
void field(double value, char* out) {
  if (std::isnan(value)) return (void)std::memcpy(out, "                      NaN", 25);
  if (std::isinf(value))
    return (void)std::memcpy(
        out, value > 0 ? "                 Infinity" : "                -Infinity", 25);
  const bool negative = std::signbit(value);
  const double a = std::fabs(value);
  if (a == 0)
    return (void)std::memcpy(
        out, negative ? " -0.0000000000000000     " : "  0.0000000000000000     ", 25);
  char text[40];
  const bool fixed = a >= 0.1 && a < 1e17;
  const bool below_one = a < 1;
  char* digits = text + (fixed && below_one ? 3 : 2);
  char* end = std::to_chars(digits, text + sizeof text, a, std::chars_format::scientific, 16).ptr;
  int x = 0;
  for (char* c = digits + 20; c != end; ++c) x = x * 10 + (*c - '0');
  if (digits[19] == '-') x = -x;
  if (fixed) {
    if (below_one) {
      std::memmove(text + 4, text + 5, 16);
      text[0] = negative ? '-' : ' ';
      text[1] = '0';
      text[2] = '.';
    } else {
      for (int i = 3; i < x + 3; ++i) text[i] = text[i + 1];
      text[x + 3] = '.';
      text[0] = ' ';
      text[1] = negative ? '-' : ' ';
    }
    std::memset(text + 20, ' ', 5);
  } else {
    text[0] = ' ';
    text[1] = negative ? '-' : ' ';
    text[20] = 'E';
    text[21] = x < 0 ? '-' : '+';
    const int e = std::abs(x);
    text[22] = static_cast<char>('0' + e / 100);
    text[23] = static_cast<char>('0' + e / 10 % 10);
    text[24] = static_cast<char>('0' + e % 10);
  }
  std::memcpy(out, text, 25);
}

void write_whole(int descriptor, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t written = ::write(descriptor, data, size);
    if (written <= 0) {
      std::perror("write");
      std::exit(1);
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

void write_table(const char* name, const storm::Row* rows, std::size_t count) {
  static char buffer[buffer_size];
  int descriptor = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (descriptor < 0) {
    std::perror(name);
    std::exit(1);
  }
  std::size_t used = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (buffer_size - used < row_size) {
      write_whole(descriptor, buffer, used);
      used = 0;
    }
    char* row = buffer + used;
    row[0] = ' ';
    field(rows[i].time, row + 1);
    row[26] = ' ';
    field(rows[i].depth, row + 27);
    row[52] = '\r';
    row[53] = '\n';
    used += row_size;
  }
  write_whole(descriptor, buffer, used);
  ::close(descriptor);
}

}  // namespace

int main() {
  std::vector<double> answers = read_answers();
  std::size_t next = 0;
  auto take = [&] { return next < answers.size() ? answers[next++] : 0.0; };
  hydrology::IdfCoefficients idf;
  if (!hydrology::preset_coefficients(static_cast<int>(take()), idf)) {
    idf.k = take();
    idf.m = take();
    idf.b = take();
    idf.n = take();
  }
  const double tempo_retorno = take();
  const double duracao = take();
  const double intervalo = take();
  const hydrology::DesignRainfall rainfall =
      hydrology::design_rainfall(idf, tempo_retorno, duracao);
  storm::HuffTables tables = storm::build_tables(duracao, intervalo, rainfall.precipitacao);
  write_table("pluvo.dat", tables.hufa.get(), tables.rows);
  write_table("hietograma_pluvo.dat", tables.iet.get(), tables.rows);
  return 0;
}
