// List input: values in free form, one statement per answer.
//
//  1. Values are separated by blanks, a comma (with blanks around it) or line
//     ends; a slash ends the statement, and items not yet read keep their
//     values. An empty slot between commas is a null value: the item keeps its
//     value too.
//  2. "r*value" gives r items, the current one first, the value; "r*" followed
//     by a separator gives them null values.
//  3. Integers: optional sign, any number of digits; the magnitude must fit a
//     signed 32-bit integer. Reals: optional sign, digits with at most one
//     point, an exponent written with E, D, Q (any case) or with a bare sign;
//     or INF, INFINITY, NAN, NAN(text).
//  4. A real is gathered while it is scanned: its first 19 significant
//     digits, where its leading digit stands and its exponent; digits beyond
//     the 19 only tell whether the value lies above them, and as many
//     significant ones as the exact comparison of a long value reads are
//     kept for it. It is converted correctly rounded (nearest, ties to even)
//     whatever the rounding mode; results beyond the binary64 range become an
//     infinity or a zero of the typed sign.
//  5. A statement ends by dropping the rest of its last line, so the next one
//     starts on a fresh line.
//
// Every bad value ends the run through the error reporter. The scan is one
// pass with a single pending character, and allocates nothing.
#include "textio/list_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "numeric/binary64_bits.h"
#include "numeric/decimal_parse.h"
#include "textio/error_report.h"

namespace textio {

namespace {

constexpr std::uint32_t max_repeat_count = 200000000;
// The significant digits a run's number holds.
constexpr std::size_t max_scanned_digits = 19;
// Written exponents of more digits saturate at 10^17: far beyond any range,
// and the sum with a digit count stays inside 64 bits.
constexpr std::size_t max_exponent_digits = 17;
constexpr std::int64_t saturated_exponent = 100000000000000000;
constexpr std::uint64_t quiet_nan_bits = 0x7FF8000000000000;
constexpr std::uint64_t sign_bit = 0x8000000000000000;

// Classes of the characters the scan tests most, for every byte and the end
// of input, in one table look-up.
enum CharClass : unsigned char {
  blank = 1,           // space, tab, carriage return
  separator = 2,       // ends a value or stands for a null value
  value_end = 4,       // a separator or the end of input
  exponent_start = 8,  // an exponent letter or a sign
};

constexpr struct CharClasses {
  unsigned char of[257];  // indexed by the character + 1, so end of input is 0
  constexpr CharClasses() : of() {
    of[0] = value_end;
    for (const int c : {' ', '\t', '\r'}) of[c + 1] |= blank;
    for (const int c : {' ', '\t', '\r', '\n', ',', '/', ';'}) of[c + 1] |= separator | value_end;
    for (const int c : {'e', 'E', 'd', 'D', 'q', 'Q', '+', '-'}) of[c + 1] |= exponent_start;
  }
} char_classes;

bool has_class(int c, CharClass wanted) { return (char_classes.of[c + 1] & wanted) != 0; }

bool is_blank(int c) { return has_class(c, blank); }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_sign(int c) { return c == '+' || c == '-'; }

// The characters that end a value or stand for a null value.
bool is_separator(int c) { return has_class(c, separator); }

bool is_exponent_letter(int c) {
  return c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q';
}

// Byte-wise, so that no locale is consulted.
int to_lower(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

}  // namespace

ListReader::ListReader(InputSource& source, int unit, const char* name)
    : source_(source), unit_(unit), name_(name) {}

ListReader::~ListReader() = default;

void ListReader::begin_read(int statement_line) {
  statement_line_ = statement_line;
  discard_value_text();
  item_count_ = 0;
  first_item_ = true;
  pending_ = nothing_pending;
  at_line_end_ = false;
  after_comma_ = false;
  ended_by_slash_ = false;
  repeat_count_ = 0;
  value_type_ = ValueType::none;
  integer_value_ = 0;
  real_value_ = 0.0;
}

void ListReader::read_integer(std::int32_t& item) {
  ++item_count_;
  if (read_item(ValueType::integer)) item = integer_value_;
}

void ListReader::read_real(double& item) {
  ++item_count_;
  if (read_item(ValueType::real)) item = real_value_;
}

void ListReader::end_read() {
  discard_value_text();
  if (at_line_end_) {
    // The line end is consumed, or pending and dropped by the next statement.
    at_line_end_ = false;
    return;
  }
  const int c = next_char();
  if (c == end_of_input) fail(ReadError::end_of_file);
  if (c != '\n') skip_line();
}

// ---- Taking characters ------------------------------------------------------

inline int ListReader::take_byte() {
  static_assert(end_of_input == -1, "the class table holds end of input at 0");
  if (buffer_next_ == buffer_end_) {
    buffer_next_ = 0;
    buffer_end_ = std::min(source_.request(buffer_, request_size), request_size);
    if (buffer_end_ == 0) return end_of_input;
  }
  return buffer_[buffer_next_++];
}

inline int ListReader::next_char() {
  const int c = pending_ != nothing_pending ? pending_ : take_byte();
  pending_ = nothing_pending;
  at_line_end_ = c == '\n' || c == end_of_input;
  return c;
}

// A NUL left pending is dropped: the next take reads a fresh byte.
void ListReader::unget_char(int c) { pending_ = c != 0 ? c : nothing_pending; }

inline int ListReader::skip_blanks() {
  // A character left pending is usually the start of a value: it stays so.
  if (pending_ != nothing_pending && !is_blank(pending_)) {
    at_line_end_ = pending_ == '\n' || pending_ == end_of_input;
    return pending_;
  }
  int c;
  do c = next_char();
  while (is_blank(c));
  unget_char(c);
  return c;
}

void ListReader::skip_line() {
  int c;
  do c = next_char();
  while (c != '\n' && c != end_of_input);
}

// ---- Separators -------------------------------------------------------------

// The separator step from `c`, which ended a value or stands for a null one,
// just taken; nothing is pending then. It comes before any conversion, so
// separator errors win over range errors.
inline void ListReader::take_separator(int c) {
  after_comma_ = false;
  if (c == ' ' || c == '\t') {
    // Blanks are skipped and the character after them taken, straight from
    // the buffer; a NUL there is dropped, and the byte after it taken instead.
    do c = take_byte();
    while (is_blank(c));
    if (c == 0) c = take_byte();
    at_line_end_ = c == '\n' || c == end_of_input;
    // The usual case: the first character of the next value, left pending.
    if (!is_separator(c)) return unget_char(c);
    if (c == ',') {
      after_comma_ = true;
      skip_blanks();
      return;
    }
    // A semicolon here fails below, as one right after the value does.
  }
  take_other_separator(c);
}

// The separator step from a character other than a blank.
void ListReader::take_other_separator(int c) {
  switch (c) {
    case ';': fail(ReadError::bad_value, "Semicolon not allowed as separator with DECIMAL='point'");
    case '\r': {
      // CR LF is one line end; a lone carriage return is dropped.
      const int n = next_char();
      if (n != '\n' && n != end_of_input) unget_char(n);
      return;
    }
    case '\n': return;
    case ',':
      after_comma_ = true;
      skip_blanks();
      return;
    case '/': ended_by_slash_ = true; return;
    default: unget_char(c); return;
  }
}

// Past a line end: skips empty and blank lines up to the next value. Returns
// true if it met end of input (consumed, so the next take asks again).
bool ListReader::continue_after_line_end() {
  for (;;) {
    skip_blanks();
    const int c = next_char();
    switch (c) {
      case end_of_input: return true;
      // Blanks were skipped, so a carriage return here followed a dropped NUL:
      // the line is empty all the same.
      case '\n':
      case '\r': continue;
      case ',': {
        // After a line that ended in a comma, a leading comma is a null value;
        // otherwise it is the separator itself.
        if (after_comma_) {
          unget_char(c);
          return false;
        }
        const int n = skip_blanks();
        if (n == end_of_input) {
          next_char();
          return true;
        }
        if (n == '\n') {
          next_char();
          continue;
        }
        return false;
      }
      case '/': ended_by_slash_ = true; return false;
      default: unget_char(c); return false;
    }
  }
}

// ---- Items ------------------------------------------------------------------

// Returns true if the item takes the saved value, false if it keeps its own.
bool ListReader::read_item(ValueType type) {
  if (first_item_) {
    first_item_ = false;
    repeat_count_ = 1;
    switch (skip_blanks()) {
      case end_of_input: fail(ReadError::end_of_file);
      case ',':
      case '/':
      case ';':
        repeat_count_ = 0;
        take_separator(next_char());
        return false;
      case '\n':
        // Empty and blank lines never satisfy the first item.
        repeat_count_ = 0;
        take_separator(next_char());
        if (continue_after_line_end()) fail(ReadError::end_of_file);
        if (ended_by_slash_) return false;
        break;
      default: break;
    }
  } else {
    if (repeat_count_ > 0) {
      --repeat_count_;
      return value_type_ == type;
    }
    if (ended_by_slash_) return false;
    if (!at_line_end_) skip_blanks();
    if (at_line_end_) {
      // End of input met here is left to the value read, which asks again.
      continue_after_line_end();
      if (ended_by_slash_) return false;
    }
    value_type_ = ValueType::none;
    repeat_count_ = 1;
  }

  if (type == ValueType::integer) scan_integer();
  else scan_real();
  // The text is done with; a repeat copies the converted value. A saved value
  // of another type is not converted: statements hold one type.
  discard_value_text();
  --repeat_count_;
  return value_type_ == type;
}

// One digit of a run; leading zeros only counted.
inline void ListReader::add_digit(unsigned digit, DigitRun& run, bool keep_text) {
  if (run.significant < max_scanned_digits) {
    if (run.significant == 0 && digit == 0) {
      ++run.leading_zeros;
      return;
    }
    run.significand = run.significand * 10 + digit;
    ++run.significant;
    return;
  }
  ++run.significant;
  if (digit != 0) run.more = true;
  if (keep_text) {
    if (value_length_ < kept_digits)
      value_text_[value_length_++] = static_cast<char8_t>('0' + digit);
    else if (digit != 0) run.beyond_text = true;
  }
}

// Takes the run of digits that begins with `c`, already taken, into `run`,
// its significant digits after the first 19 into the value text when
// `keep_text`. Returns the character after the run, taken as well.
inline int ListReader::read_digits(int c, DigitRun& run, bool keep_text) {
  add_digit(static_cast<unsigned>(c - '0'), run, keep_text);
  for (;;) {
    // Nothing is pending here, so the run is taken straight from the input
    // buffer, in order.
    std::size_t next = buffer_next_;
    const std::size_t end = buffer_end_;
    if (run.significant != 0 && run.significant < max_scanned_digits) {
      // The usual case: digits the number still takes, in a loop of their own.
      const std::size_t stop = std::min(end, next + (max_scanned_digits - run.significant));
      std::uint64_t n = run.significand;
      std::size_t i = next;
      for (; i != stop; ++i) {
        const unsigned digit = buffer_[i] - unsigned{'0'};
        if (digit > 9) break;
        n = n * 10 + digit;
      }
      run.significand = n;
      run.significant += i - next;
      if (i != stop) {
        // A character that is no digit, within the buffer: the run ends.
        buffer_next_ = i + 1;
        c = buffer_[i];
        at_line_end_ = c == '\n';
        return c;
      }
      next = i;
    }
    if (run.significant >= max_scanned_digits && (!keep_text || value_length_ == kept_digits)) {
      // Far into a long value only whether a digit is not zero counts: eight
      // at a time, a word whose bytes are all from '0' to '9'.
      constexpr std::uint64_t zeros = 0x3030303030303030;
      while (end - next >= 8) {
        std::uint64_t word;
        std::memcpy(&word, buffer_ + next, 8);
        if ((((word - zeros) | (word + 0x4646464646464646)) & 0x8080808080808080) != 0) break;
        if (word != zeros) {
          run.more = true;
          run.beyond_text = true;
        }
        run.significant += 8;
        next += 8;
      }
    }
    for (; next != end; ++next) {
      const unsigned digit = buffer_[next] - unsigned{'0'};
      if (digit > 9) break;
      add_digit(digit, run, keep_text);
    }
    if (next != end) {
      buffer_next_ = next + 1;
      c = buffer_[next];
      at_line_end_ = c == '\n';
      return c;
    }
    buffer_next_ = next;
    c = take_byte();
    at_line_end_ = c == '\n' || c == end_of_input;
    if (!is_digit(c)) return c;
    add_digit(static_cast<unsigned>(c - '0'), run, keep_text);
  }
}

// The start of a value from `c`, just taken: digits that an asterisk follows
// are a repeat count, and the value proper starts after it. Returns the
// character after what was taken; `run` holds the digits of an unsigned
// value, or none after a repeat count or when `c` is no digit.
inline int ListReader::read_value_start(int c, DigitRun& run, bool keep_text) {
  if (!is_digit(c)) return c;
  c = read_digits(c, run, keep_text);
  if (c != '*') return c;
  convert_repeat(run);
  run = DigitRun();
  return next_char();
}

// Bad characters raise through bad_value, which turns end of input into
// "End of file".
void ListReader::scan_integer() {
  int c = next_char();
  if (is_separator(c)) return take_separator(c);
  DigitRun run;
  c = read_value_start(c, run, false);
  if (has_digits(run)) {
    if (!has_class(c, value_end)) bad_integer(c);
    take_separator(c);
    return convert_integer(run, false);
  }
  if (is_separator(c)) return take_separator(c);
  // A signed value, or the value after a repeat count: no further asterisk.
  bool negative = false;
  if (is_sign(c)) {
    negative = c == '-';
    c = next_char();
  }
  if (!is_digit(c)) bad_integer(c);
  c = read_digits(c, run, false);
  if (!has_class(c, value_end)) bad_integer(c);
  take_separator(c);
  convert_integer(run, negative);
}

inline void ListReader::scan_real() {
  int c = next_char();
  if (c == ';') bad_real(c);
  if (is_separator(c)) return take_separator(c);
  DigitRun run;
  c = read_value_start(c, run, true);
  bool negative = false;
  if (!has_digits(run)) {
    if (is_separator(c)) return take_separator(c);
    if (is_sign(c)) {
      negative = c == '-';
      c = next_char();
    }
    if (!is_digit(c) && c != '.') {
      if (to_lower(c) == 'i' || to_lower(c) == 'n') return read_infinity_or_nan(c, negative);
      bad_real(c);
    }
  }
  read_mantissa(c, negative, run);
}

// From `c` on: the rest of the mantissa, the exponent and the end of the
// value. `run` holds the digits before `c`, if any.
inline void ListReader::read_mantissa(int c, bool negative, DigitRun& run) {
  bool any_digit = has_digits(run);
  if (is_digit(c)) {
    c = read_digits(c, run, true);
    any_digit = true;
  }
  const std::size_t integer_digits = run.significant;
  if (c == '.') {
    c = next_char();
    if (is_digit(c)) {
      // Zeros before the point lead nothing; after it, they set where the
      // leading digit stands.
      run.leading_zeros = 0;
      c = read_digits(c, run, true);
      any_digit = true;
    }
  }
  std::int64_t written = 0;
  if (has_class(c, exponent_start)) {
    if (is_exponent_letter(c)) c = next_char();
    bool negative_exponent = false;
    if (is_sign(c)) {
      negative_exponent = c == '-';
      c = next_char();
    }
    if (!is_digit(c)) bad_real(c);
    DigitRun exponent;
    c = read_digits(c, exponent, false);
    written = exponent.significant > max_exponent_digits
                  ? saturated_exponent
                  : static_cast<std::int64_t>(exponent.significand);
    if (negative_exponent) written = -written;
  }
  if (!has_class(c, value_end)) bad_real(c);
  take_separator(c);
  if (!any_digit) fail(ReadError::bad_value, "Error during floating point read");
  value_type_ = ValueType::real;
  if (run.significant == 0) {
    real_value_ = negative ? -0.0 : 0.0;
    return;
  }
  // The decimal exponent of the leading digit, then of the number's last one.
  const std::int64_t leading = integer_digits > 0
                                   ? static_cast<std::int64_t>(integer_digits) - 1
                                   : -static_cast<std::int64_t>(run.leading_zeros) - 1;
  const auto kept = static_cast<std::int64_t>(std::min(run.significant, max_scanned_digits));
  const std::int64_t exponent = leading - (kept - 1) + written;
  if (!run.more) {
    real_value_ = numeric::decimal_to_binary64(run.significand, exponent, negative);
    return;
  }
  // The digits compared are the 19 and the value text: the last one's exponent.
  const auto compared = static_cast<std::int64_t>(max_scanned_digits + value_length_);
  convert_long_real(run, negative, exponent, leading - (compared - 1) + written);
}

// More than 19 significant digits, not all zero after them: the first 19
// and the value text after them are the digits the exact comparison reads.
void ListReader::convert_long_real(const DigitRun& run, bool negative, std::int64_t exponent,
                                   std::int64_t text_exponent) {
  static_assert(max_scanned_digits + kept_digits == numeric::long_decimal_compared_digits,
                "the digits kept are those the comparison reads");
  char digits[max_scanned_digits + kept_digits];
  std::uint64_t n = run.significand;
  for (std::size_t i = max_scanned_digits; i-- > 0; n /= 10)
    digits[i] = static_cast<char>('0' + n % 10);
  std::memcpy(digits + max_scanned_digits, value_text_, value_length_);
  real_value_ = numeric::long_decimal_to_binary64(run.significand, exponent, negative, digits,
                                                  digits + max_scanned_digits + value_length_,
                                                  text_exponent, run.beyond_text);
}

// INF, INFINITY, NAN or NAN(text), in any case; `c` is the first letter.
void ListReader::read_infinity_or_nan(int c, bool negative) {
  word_length_ = 1;
  const bool infinity = to_lower(c) == 'i';
  match_word(infinity ? "nf" : "an");
  c = take_word_char();
  if (infinity && to_lower(c) == 'i') {
    match_word("nity");
    c = take_word_char();
  } else if (!infinity && c == '(') {
    // The text in parentheses is accepted and ignored.
    do {
      c = take_word_char();
      if (c == end_of_input) fail(ReadError::end_of_file);
      if (is_separator(c)) bad_real(c);
    } while (c != ')');
    c = take_word_char();
  }
  if (!has_class(c, value_end)) bad_real(c);
  take_separator(c);
  if (infinity) {
    real_value_ = negative ? -std::numeric_limits<double>::infinity()
                           : std::numeric_limits<double>::infinity();
  } else {
    real_value_ = numeric::double_from_bits(negative ? quiet_nan_bits | sign_bit : quiet_nan_bits);
  }
  value_type_ = ValueType::real;
}

void ListReader::match_word(const char* rest) {
  for (; *rest != '\0'; ++rest) {
    const int c = take_word_char();
    if (to_lower(c) != *rest) bad_real(c);
  }
}

// A word of more than 300 characters, the one after it included, is a bad
// value; end of input is not counted.
int ListReader::take_word_char() {
  const int c = next_char();
  if (c != end_of_input && word_length_++ == max_word_length) bad_real(c);
  return c;
}

// ---- Conversions ------------------------------------------------------------

// The digits before an asterisk; they become the count of the repeat.
void ListReader::convert_repeat(const DigitRun& run) {
  if (run.significant > 9 || run.significand > max_repeat_count)
    item_error("Repeat count overflow in item %d of list input");
  if (run.significant == 0) item_error("Zero repeat count in item %d of list input");
  repeat_count_ = static_cast<std::int32_t>(run.significand);
  discard_value_text();
}

// Leading zeros add nothing; the magnitude must fit a signed 32-bit integer.
void ListReader::convert_integer(const DigitRun& run, bool negative) {
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  if (run.significant > 10 || run.significand > limit)
    item_error("Integer overflow while reading item %d");
  const auto value = static_cast<std::int64_t>(run.significand);
  integer_value_ = static_cast<std::int32_t>(negative ? -value : value);
  value_type_ = ValueType::integer;
}

// ---- Errors -----------------------------------------------------------------

// Before a bad value is reported, the rest of its line is consumed.
void ListReader::bad_value(int c, const char* format) {
  discard_value_text();
  if (c == end_of_input) fail(ReadError::end_of_file);
  if (c != '\n') skip_line();
  item_error(format);
}

void ListReader::bad_integer(int c) { bad_value(c, "Bad integer for item %d in list input"); }

void ListReader::bad_real(int c) { bad_value(c, "Bad real number in item %d of list input"); }

void ListReader::item_error(const char* format) {
  char message[96];
  std::snprintf(message, sizeof message, format, item_count_);
  fail(ReadError::bad_value, message);
}

void ListReader::fail(ReadError error, std::string_view message) {
  io_failure(Locus{statement_line_, unit_, name_},
             error == ReadError::end_of_file ? "End of file" : message);
}

}  // namespace textio
