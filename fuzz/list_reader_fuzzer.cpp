// Arbitrary bytes as the answers of the dialogue. Each statement shape the
// dialogue uses (one integer; four reals; one real), and the dialogue's own
// order of statements, read the bytes statement after statement until one
// fails. After every statement:
//   1. it has assigned values, or raised one of the reader's failures with
//      the statement's locus and the number of the item being read;
//   2. a NaN read is one of the two quiet patterns;
//   3. every statement took input or failed, so the reading ends.
// The same bytes handed over in requests of 80, 1 and 7 bytes, and under
// different rounding modes, must tell the same story statement by statement.
// A one-item statement whose line has a simple form must give the value or
// the failure worked out for that line on its own.
// The bytes taken as one decimal text: whatever the reader's fast conversion
// accepts, std::from_chars accepts too and gives the same bits.
#include <algorithm>
#include <bit>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "byte_source.h"
#include "captured_report.h"
#include "numeric/decimal_parse.h"
#include "simple_line.h"
#include "textio/list_reader.h"

namespace {

constexpr int statement_line = 19;
constexpr int console_input_unit = 5;

struct Program {
  const char* const* shapes;
  std::size_t count;
};

const char* const one_integer[] = {"i"};
const char* const four_reals[] = {"rrrr"};
const char* const one_real[] = {"r"};
const char* const dialogue[] = {"i", "rrrr", "r", "r", "r", "i"};
const Program programs[] = {{one_integer, 1}, {four_reals, 1}, {one_real, 1}, {dialogue, 6}};

// One statement: how it ended and the bits of its items afterwards.
struct Outcome {
  bool failed = false;
  std::string message;
  std::uint64_t items[4] = {};
  bool operator==(const Outcome&) const = default;
};

[[noreturn]] void finding(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "finding: %s %s\n", what, detail.c_str());
  std::abort();
}

bool is_item_message(const std::string& message, const char* format, int item) {
  char text[96];
  std::snprintf(text, sizeof text, format, item);
  return message == text;
}

// `kind` is the item being read when the failure came ('\0' while ending the
// statement), `item` its number within the statement.
void check_failure(const fuzz::CapturedReport& report, char kind, int item) {
  if (report.kind != fuzz::ReportKind::io_failure) finding("not an input failure", report.message);
  if (report.line != statement_line || report.unit != console_input_unit ||
      report.filename != "stdin")
    finding("wrong locus", report.message);
  const std::string& m = report.message;
  if (m == "End of file") return;
  if (kind == '\0') finding("ending a statement met more than end of input", m);
  if (m == "Semicolon not allowed as separator with DECIMAL='point'") return;
  if (is_item_message(m, "Zero repeat count in item %d of list input", item)) return;
  if (is_item_message(m, "Repeat count overflow in item %d of list input", item)) return;
  if (kind == 'i' && (is_item_message(m, "Bad integer for item %d in list input", item) ||
                      is_item_message(m, "Integer overflow while reading item %d", item)))
    return;
  if (kind == 'r' && (is_item_message(m, "Bad real number in item %d of list input", item) ||
                      m == "Error during floating point read"))
    return;
  finding("unexpected message", m + " (item " + std::to_string(item) + ")");
}

// Distinct start values, so that an item left unchanged stays visible.
constexpr std::int32_t integer_start = -1000;
constexpr double real_start = -1000.25;

Outcome read_statement(textio::ListReader& reader, const char* shape) {
  std::int32_t integers[4] = {};
  double reals[4] = {};
  Outcome outcome;
  int item = 0;
  char kind = '\0';
  try {
    reader.begin_read(statement_line);
    for (; shape[item] != '\0'; ++item) {
      kind = shape[item];
      integers[item] = integer_start - item;
      reals[item] = real_start - item;
      if (kind == 'i') reader.read_integer(integers[item]);
      else reader.read_real(reals[item]);
    }
    kind = '\0';
    reader.end_read();
  } catch (const fuzz::CapturedReport& report) {
    check_failure(report, kind, item + 1);
    outcome.failed = true;
    outcome.message = report.message;
  }
  for (int i = 0; i < item; ++i) {
    if (shape[i] == 'i') {
      outcome.items[i] = static_cast<std::uint32_t>(integers[i]);
    } else {
      const std::uint64_t bits = std::bit_cast<std::uint64_t>(reals[i]);
      if (reals[i] != reals[i] && bits != 0x7FF8000000000000 && bits != 0xFFF8000000000000)
        finding("a NaN of another pattern");
      outcome.items[i] = bits;
    }
  }
  return outcome;
}

// `starts`, when given, receives the input offset at which each statement began;
// with one byte a request that is exactly where its line starts.
std::vector<Outcome> read_all(const Program& program, const std::uint8_t* data, std::size_t size,
                              std::size_t piece, int rounding,
                              std::vector<std::size_t>* starts = nullptr) {
  support::ByteSource source(data, size, piece);
  textio::ListReader reader(source, console_input_unit, "stdin");
  std::vector<Outcome> story;
  std::fesetround(rounding);
  for (std::size_t done = 0;; ++done) {
    // A statement that ends without error has taken at least one byte.
    if (done > size) finding("statements that take no input");
    if (starts != nullptr) starts->push_back(source.offset());
    story.push_back(read_statement(reader, program.shapes[done % program.count]));
    if (story.back().failed) break;
  }
  std::fesetround(FE_TONEAREST);
  return story;
}

void check_simple_lines(const Program& program, const std::uint8_t* data, std::size_t size,
                        const std::vector<Outcome>& story, const std::vector<std::size_t>& starts) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (std::size_t s = 0; s < story.size(); ++s) {
    const std::string_view shape = program.shapes[s % program.count];
    if (shape.size() != 1) continue;
    const std::size_t start = starts[s];
    if (start > 0 && start < size && input[start - 1] != '\n')
      finding("a statement that starts inside a line");
    const std::string_view line = input.substr(start, input.find('\n', start) - start);
    const fuzz::Expectation expected =
        shape == "i" ? fuzz::expect_integer_line(line) : fuzz::expect_real_line(line);
    if (!expected.known) continue;
    const Outcome& got = story[s];
    const std::string where = "line \"" + std::string(line) + "\"";
    if (got.failed != expected.fails)
      finding("a simple line read otherwise", where + " " + got.message);
    if (expected.fails && got.message != expected.message)
      finding("a simple line failed otherwise", where + " " + got.message);
    if (!expected.fails && got.items[0] != expected.bits)
      finding("a simple line gave another value", where);
  }
}

// For a text from_chars finds out of range: whether its leading nonzero digit
// has a decimal exponent of 0 or more (an overflow) rather than below.
bool leading_exponent_not_negative(std::string_view text) {
  std::int64_t position = 0;  // exponent of the next mantissa digit, relative
  std::int64_t leading = 0;
  bool seen = false;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t point = text.find('.');
  const std::size_t e = text.find_first_of("eE");
  const std::size_t mantissa_end = e == std::string_view::npos ? text.size() : e;
  if (point == std::string_view::npos || point > mantissa_end) point = mantissa_end;
  for (std::size_t j = i; j < mantissa_end; ++j) {
    if (j == point) continue;
    position =
        static_cast<std::int64_t>(point) - static_cast<std::int64_t>(j) - (j < point ? 1 : 0);
    if (!seen && text[j] != '0') {
      seen = true;
      leading = position;
    }
  }
  std::int64_t exponent = 0;
  if (e != std::string_view::npos) {
    std::size_t j = e + 1;
    const bool negative = j < text.size() && text[j] == '-';
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    for (; j < text.size(); ++j)
      exponent = std::min<std::int64_t>(exponent * 10 + (text[j] - '0'), 1000000);
    if (negative) exponent = -exponent;
  }
  return leading + exponent >= 0;
}

void check_parse(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  double got = 0;
  if (!numeric::parse_decimal(text.data(), text.data() + text.size(), got)) return;
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  double wanted = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), wanted);
  if (result.ec == std::errc::result_out_of_range) {
    wanted = leading_exponent_not_negative(text) ? HUGE_VAL : 0.0;
    if (negative) wanted = -wanted;
  } else if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
    finding("the fast conversion took a text from_chars refuses", std::string(text));
  }
  if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(wanted))
    finding("the fast conversion differs from from_chars", std::string(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  check_parse(data, size);
  for (const Program& program : programs) {
    const std::vector<Outcome> whole = read_all(program, data, size, 80, FE_TONEAREST);
    std::vector<std::size_t> starts;
    if (read_all(program, data, size, 1, FE_UPWARD, &starts) != whole)
      finding("one byte a request, rounding upward, reads otherwise");
    check_simple_lines(program, data, size, whole, starts);
    if (read_all(program, data, size, 7, FE_TOWARDZERO) != whole)
      finding("seven bytes a request, rounding toward zero, reads otherwise");
  }
  return 0;
}
