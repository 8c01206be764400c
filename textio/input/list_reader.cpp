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
//  4. A real's text is rewritten as [-]mantissa, 'e', exponent sign and
//     digits, and converted correctly rounded (nearest, ties to even) whatever
//     the rounding mode; results beyond the binary64 range become an infinity
//     or a zero of the typed sign.
//  5. A statement ends by dropping the rest of its last line, so the next one
//     starts on a fresh line.
//
// Every bad value ends the run through the error reporter. The scan is one
// pass with a single pending character; the value text grows by doubling.
#include "textio/list_reader.h"

#include <algorithm>
#include <bit>
#include <cfenv>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "textio/binary64_bits.h"
#include "textio/decimal_parse.h"
#include "textio/error_report.h"
#include "textio/platform.h"

namespace textio {

namespace {

constexpr std::size_t kept_value_capacity = 300;
constexpr std::uint32_t max_repeat_count = 200000000;
// The most mantissa digits and exponent digits the scan's numbers hold exactly.
constexpr std::size_t max_scanned_digits = 19;
constexpr std::size_t max_scanned_exponent_digits = 9;
constexpr std::uint64_t quiet_nan_bits = 0x7FF8000000000000;
constexpr std::uint64_t sign_bit = 0x8000000000000000;

// Classes of the characters the scan tests most, for every byte and the end
// of input, in one table look-up.
enum CharClass : unsigned char {
  blank = 1,            // space, tab, carriage return
  separator = 2,        // ends a value or stands for a null value
  value_end = 4,        // a separator or the end of input
  exponent_start = 8,   // an exponent letter or a sign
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

// For a decimal text that from_chars found out of range: whether it is too
// large rather than too small. The decimal exponent of its leading nonzero
// digit tells, since overflows sit near 10^308 and above and underflows near
// 10^-324 and below. `text` is the rewritten form: [-]mantissa[e(+|-)digits].
bool overflows(const char* text, const char* end) {
  if (*text == '-') ++text;
  std::int64_t integer_digits = 0;   // before the point, leading zeros left out
  std::int64_t fraction_zeros = 0;   // after the point, before the first nonzero digit
  bool after_point = false;
  bool nonzero_seen = false;
  for (; text != end && *text != 'e'; ++text) {
    if (*text == '.') {
      after_point = true;
    } else if (!after_point) {
      nonzero_seen = nonzero_seen || *text != '0';
      if (nonzero_seen) ++integer_digits;
    } else if (!nonzero_seen) {
      if (*text != '0') nonzero_seen = true;
      else ++fraction_zeros;
    }
  }
  std::int64_t exponent = 0;
  bool negative_exponent = false;
  if (text != end) {
    negative_exponent = text[1] == '-';
    // Saturate well beyond any digit count a text in memory can have.
    constexpr std::int64_t exponent_limit = 100000000000000000;
    for (text += 2; text != end; ++text) {
      exponent = std::min(exponent * 10 + (*text - '0'), exponent_limit);
    }
  }
  const std::int64_t leading = integer_digits > 0 ? integer_digits - 1 : -(fraction_zeros + 1);
  return leading + (negative_exponent ? -exponent : exponent) >= 0;
}

}  // namespace

ListReader::ListReader(InputSource& source, int unit, const char* name)
    : source_(source), unit_(unit), name_(name) {}

ListReader::~ListReader() { std::free(value_text_); }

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

// The separator step from `c`, just taken.
void ListReader::take_separator(int c) {
  after_comma_ = false;
  if (c == ' ' || c == '\t') {
    // Blanks are skipped and the character after them taken; a NUL there is
    // dropped, and the byte after it taken instead.
    do c = next_char();
    while (is_blank(c));
    if (c == 0) c = next_char();
    if (c == ',') {
      after_comma_ = true;
      skip_blanks();
      return;
    }
    // A semicolon here fails below, as one right after the value does.
  }
  switch (c) {
    case ';':
      fail(ReadError::bad_value, "Semicolon not allowed as separator with DECIMAL='point'");
    case '\r': {
      // CR LF is one line end; a lone carriage return is dropped.
      const int n = next_char();
      if (n != '\n' && n != end_of_input) unget_char(n);
      return;
    }
    case '\n':
      return;
    case ',':
      after_comma_ = true;
      skip_blanks();
      return;
    case '/':
      ended_by_slash_ = true;
      return;
    default:
      unget_char(c);
      return;
  }
}

// Past a line end: skips empty and blank lines up to the next value. Returns
// true if it met end of input (consumed, so the next take asks again).
bool ListReader::continue_after_line_end() {
  for (;;) {
    skip_blanks();
    const int c = next_char();
    switch (c) {
      case end_of_input:
        return true;
      // Blanks were skipped, so a carriage return here followed a dropped NUL:
      // the line is empty all the same.
      case '\n':
      case '\r':
        continue;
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
      case '/':
        ended_by_slash_ = true;
        return false;
      default:
        unget_char(c);
        return false;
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
      case end_of_input:
        fail(ReadError::end_of_file);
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
      default:
        break;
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

// Takes the run of digits that begins with `c`, already taken, into the
// value text and into `number` (modulo 2^64; the text's length tells how many
// there were). Returns the character after the run, taken as well.
inline int ListReader::read_digits(int c, std::uint64_t& number) {
  std::uint64_t n = number * 10 + static_cast<unsigned>(c - '0');
  push_char(c);
  for (;;) {
    // Nothing is pending here, so the run is taken straight from the input
    // buffer, in order, as far as the value text has room.
    std::size_t next = buffer_next_;
    const std::size_t end = std::min(buffer_end_, next + (value_capacity_ - value_length_));
    char8_t* to = value_text_ + value_length_;
    for (; next != end; ++next) {
      const unsigned digit = buffer_[next] - unsigned{'0'};
      if (digit > 9) break;
      *to++ = static_cast<char8_t>(buffer_[next]);
      n = n * 10 + digit;
    }
    value_length_ = static_cast<std::size_t>(to - value_text_);
    if (next == buffer_end_) {
      buffer_next_ = next;
      c = take_byte();
      at_line_end_ = c == '\n' || c == end_of_input;
      if (!is_digit(c)) break;
      n = n * 10 + static_cast<unsigned>(c - '0');
      push_char(c);
    } else if (next == end && is_digit(buffer_[next])) {
      // The text is full and the run goes on: it grows before the next digit.
      buffer_next_ = next;
      grow_value_text();
    } else {
      buffer_next_ = next + 1;
      c = buffer_[next];
      at_line_end_ = c == '\n';
      break;
    }
  }
  number = n;
  return c;
}

// `c` ended a value, or stands for a null one: the separator step starts
// from it. This comes before any conversion, so separator errors win over
// range errors.
inline void ListReader::finish_value(int c) {
  // The usual case, one blank and the first character of the next value, in
  // short; take_separator does the same for it.
  if (c == ' ' && buffer_next_ != buffer_end_) {
    const int next = buffer_[buffer_next_];
    if (next != 0 && !is_separator(next)) {
      ++buffer_next_;
      at_line_end_ = false;
      after_comma_ = false;
      pending_ = next;
      return;
    }
  }
  take_separator(c);
}

// Bad characters raise through bad_value, which turns end of input into
// "End of file".
void ListReader::scan_integer() {
  // The digits are converted from the text, which checks the range.
  std::uint64_t unused = 0;
  int c = next_char();
  if (is_separator(c)) return finish_value(c);
  if (is_digit(c)) {
    c = read_digits(c, unused);
    if (c != '*') {
      if (!has_class(c, value_end)) bad_integer(c);
      finish_value(c);
      return convert_integer(false);
    }
    convert_repeat();
    c = next_char();
    if (is_separator(c)) return finish_value(c);
  }
  // A signed value, or the value after a repeat count: no further asterisk.
  bool negative = false;
  if (is_sign(c)) {
    negative = c == '-';
    c = next_char();
  }
  if (!is_digit(c)) bad_integer(c);
  c = read_digits(c, unused);
  if (!has_class(c, value_end)) bad_integer(c);
  finish_value(c);
  convert_integer(negative);
}

inline void ListReader::scan_real() {
  int c = next_char();
  if (c == ';') bad_real(c);
  if (is_separator(c)) return finish_value(c);
  if (is_digit(c)) {
    std::uint64_t significand = 0;
    c = read_digits(c, significand);
    if (c != '*') return read_mantissa(c, false, significand);
    convert_repeat();
    c = next_char();
    if (is_separator(c)) return finish_value(c);
  }
  // The text keeps a minus sign only: from_chars takes no plus sign.
  bool negative = false;
  if (is_sign(c)) {
    negative = c == '-';
    if (negative) push_char(c);
    c = next_char();
  }
  if (is_digit(c) || c == '.') return read_mantissa(c, negative, 0);
  if (to_lower(c) == 'i' || to_lower(c) == 'n') return read_infinity_or_nan(c, negative);
  bad_real(c);
}

// From `c` on: the rest of the mantissa, the exponent and the end of the value.
// The text holds the sign and the digits before `c`, whose number is
// `significand`.
void ListReader::read_mantissa(int c, bool negative, std::uint64_t significand) {
  ScannedReal real;
  real.negative = negative;
  if (is_digit(c)) c = read_digits(c, significand);
  real.digits = value_length_ - (negative ? 1 : 0);
  if (c == '.') {
    push_char(c);
    c = next_char();
    if (is_digit(c)) {
      const std::size_t start = value_length_;
      c = read_digits(c, significand);
      real.fraction_digits = value_length_ - start;
      real.digits += real.fraction_digits;
    }
  }
  real.significand = significand;
  if (has_class(c, exponent_start)) {
    push_char('e');
    if (is_exponent_letter(c)) c = next_char();
    if (is_sign(c)) {
      real.negative_exponent = c == '-';
      push_char(c);
      c = next_char();
    } else {
      push_char('+');
    }
    if (!is_digit(c)) bad_real(c);
    const std::size_t start = value_length_;
    c = read_digits(c, real.exponent);
    real.exponent_digits = value_length_ - start;
  }
  if (!has_class(c, value_end)) bad_real(c);
  finish_value(c);
  if (real.digits == 0) fail(ReadError::bad_value, "Error during floating point read");
  // The common case, at most 19 digits and an exponent of at most 9, from
  // what the scan gathered, by integer arithmetic.
  if (real.digits <= max_scanned_digits && real.exponent_digits <= max_scanned_exponent_digits) {
    const auto written = static_cast<std::int64_t>(real.exponent);
    const std::int64_t exponent =
        (real.negative_exponent ? -written : written) - static_cast<std::int64_t>(real.fraction_digits);
    if (decimal_to_binary64(real.significand, exponent, real.negative, real_value_)) {
      value_type_ = ValueType::real;
      return;
    }
  }
  convert_real_text();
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
  finish_value(c);
  if (infinity) {
    real_value_ = negative ? -std::numeric_limits<double>::infinity()
                           : std::numeric_limits<double>::infinity();
  } else {
    real_value_ = double_from_bits(negative ? quiet_nan_bits | sign_bit : quiet_nan_bits);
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
void ListReader::convert_repeat() {
  std::uint32_t count = 0;
  for (std::size_t i = 0; i < value_length_; ++i) {
    count = count * 10 + static_cast<std::uint32_t>(value_text_[i] - '0');
    if (count > max_repeat_count) item_error("Repeat count overflow in item %d of list input");
  }
  if (count == 0) item_error("Zero repeat count in item %d of list input");
  repeat_count_ = static_cast<std::int32_t>(count);
  value_length_ = 0;
}

void ListReader::convert_integer(bool negative) {
  const char* digit = value_chars();
  const char* const end = value_chars() + value_length_;
  // Leading zeros add nothing; stopping once past the limit keeps any number of
  // digits from overflowing.
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t magnitude = 0;
  for (; digit != end && magnitude <= limit; ++digit) {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(*digit - '0');
  }
  if (magnitude > limit) item_error("Integer overflow while reading item %d");
  const auto value = static_cast<std::int64_t>(magnitude);
  integer_value_ = static_cast<std::int32_t>(negative ? -value : value);
  value_type_ = ValueType::integer;
}

// Longer texts, or a scaling that cannot decide: zeros beyond 19 digits are
// still converted by integer arithmetic, the rest by from_chars.
void ListReader::convert_real_text() {
  const char* const first = value_chars();
  const char* const last = value_chars() + value_length_;
  if (parse_decimal(first, last, real_value_)) {
    value_type_ = ValueType::real;
    return;
  }
  const bool negative = *first == '-';
  // from_chars follows the rounding mode on some paths; conversion is always
  // to nearest. Reading the mode is cheap, switching it is not, so it is
  // switched only when it is not to nearest already.
  double value = 0.0;
  std::from_chars_result result;
  if (const int rounding = std::fegetround(); rounding == FE_TONEAREST) {
    result = std::from_chars(first, last, value);
  } else {
    std::fesetround(FE_TONEAREST);
    result = std::from_chars(first, last, value);
    std::fesetround(rounding);
  }
  if (result.ec == std::errc::result_out_of_range) {
    // The value is not set then: the text says which way it went.
    value = overflows(first, last) ? std::numeric_limits<double>::infinity() : 0.0;
    if (negative) value = -value;
  } else if (result.ec != std::errc() || result.ptr != last) {
    fail(ReadError::bad_value, "Error during floating point read");
  }
  real_value_ = value;
  value_type_ = ValueType::real;
}

// ---- The value text ---------------------------------------------------------

void ListReader::push_char(int c) {
  if (value_length_ == value_capacity_) grow_value_text();
  value_text_[value_length_++] = static_cast<char8_t>(c);
}

void ListReader::grow_value_text() {
  const std::size_t capacity = value_capacity_ == 0 ? kept_value_capacity : value_capacity_ * 2;
  void* room = std::realloc(value_text_, capacity);
  if (room == nullptr) storage_failure("Memory allocation failed", platform::last_error());
  value_text_ = static_cast<char8_t*>(room);
  value_capacity_ = capacity;
}

// The first 300 bytes of room are kept for the next value, so that a value
// of ordinary length costs no allocation; room grown beyond them is released.
void ListReader::discard_value_text() {
  value_length_ = 0;
  if (value_capacity_ > kept_value_capacity) {
    std::free(value_text_);
    value_text_ = nullptr;
    value_capacity_ = 0;
  }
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
  io_failure(Locus{statement_line_, unit_, name_}, error == ReadError::end_of_file ? "End of file" : message);
}

}  // namespace textio
