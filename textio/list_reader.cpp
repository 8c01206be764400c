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
//  4. A real's text is rewritten as sign, mantissa, 'e', exponent sign and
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
#include <cerrno>
#include <cfenv>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "textio/decimal_parse.h"
#include "textio/error_report.h"

namespace textio {

namespace {

constexpr std::size_t initial_saved_capacity = 300;
constexpr std::uint32_t max_repeat_count = 200000000;
constexpr std::uint64_t quiet_nan_bits = 0x7FF8000000000000;
constexpr std::uint64_t sign_bit = 0x8000000000000000;

bool is_blank(int c) { return c == ' ' || c == '\t' || c == '\r'; }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_sign(int c) { return c == '+' || c == '-'; }

// The characters that end a value or stand for a null value.
bool is_separator(int c) { return is_blank(c) || c == '\n' || c == ',' || c == '/' || c == ';'; }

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

ListReader::~ListReader() { std::free(saved_string); }

void ListReader::st_read(int statement_line) {
  statement_line_ = statement_line;
  discard_saved_string();
  item_count = 0;
  first_item = true;
  last_char = nothing_pending;
  at_eol = false;
  comma_flag = false;
  input_complete = false;
  repeat_count = 0;
  saved_type = BT_UNKNOWN;
  saved_integer = 0;
  saved_real = 0.0;
  line_buffer_length = 0;
}

void ListReader::transfer_integer(std::int32_t& item) {
  ++item_count;
  if (list_formatted_read_scalar(BT_INTEGER)) item = saved_integer;
}

void ListReader::transfer_real(double& item) {
  ++item_count;
  if (list_formatted_read_scalar(BT_REAL)) item = saved_real;
}

void ListReader::st_read_done() { finish_list_read(); }

// ---- Taking characters ------------------------------------------------------

inline int ListReader::take_byte() {
  if (buffer_next_ == buffer_end_) {
    buffer_next_ = 0;
    buffer_end_ = std::min(source_.request(buffer_, request_size), request_size);
    if (buffer_end_ == 0) return end_of_input;
  }
  return buffer_[buffer_next_++];
}

inline int ListReader::next_char() {
  const int pending = last_char;
  last_char = nothing_pending;
  // A pending NUL is dropped: the next byte is taken instead.
  if (pending != nothing_pending && pending != 0) {
    at_eol = pending == '\n' || pending == '\r' || pending == end_of_input;
    return pending;
  }
  const int c = take_byte();
  at_eol = c == '\n' || c == end_of_input;
  return c;
}

void ListReader::unget_char(int c) { last_char = c; }

int ListReader::eat_spaces() {
  int c;
  do c = next_char();
  while (is_blank(c));
  unget_char(c);
  return c;
}

void ListReader::eat_line() {
  int c;
  do c = next_char();
  while (c != '\n' && c != end_of_input);
}

// ---- Separators -------------------------------------------------------------

void ListReader::eat_separator() {
  comma_flag = false;
  int c = next_char();
  if (c == ' ' || c == '\t') {
    eat_spaces();
    c = next_char();
    if (c == ',') {
      comma_flag = true;
      eat_spaces();
      return;
    }
    // A semicolon here fails below, as one right after the value does.
  }
  switch (c) {
    case ';':
      generate_error(LIBERROR_READ_VALUE, "Semicolon not allowed as separator with DECIMAL='point'");
    case '\r': {
      // CR LF is one line end; a lone carriage return is dropped.
      const int n = next_char();
      if (n != '\n' && n != end_of_input) unget_char(n);
      return;
    }
    case '\n':
      return;
    case ',':
      comma_flag = true;
      eat_spaces();
      return;
    case '/':
      input_complete = true;
      return;
    default:
      unget_char(c);
      return;
  }
}

// Past a line end: skips empty and blank lines up to the next value. Returns
// true if it met end of input (consumed, so the next take asks again).
bool ListReader::finish_separator() {
  for (;;) {
    eat_spaces();
    const int c = next_char();
    switch (c) {
      case end_of_input:
        return true;
      case '\n':
        continue;
      case ',': {
        // After a line that ended in a comma, a leading comma is a null value;
        // otherwise it is the separator itself.
        if (comma_flag) {
          unget_char(c);
          return false;
        }
        const int n = eat_spaces();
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
        input_complete = true;
        return false;
      default:
        unget_char(c);
        return false;
    }
  }
}

// ---- Items ------------------------------------------------------------------

// Returns true if the item takes the saved value, false if it keeps its own.
bool ListReader::list_formatted_read_scalar(BasicType type) {
  if (first_item) {
    first_item = false;
    input_complete = false;
    repeat_count = 1;
    at_eol = false;
    switch (eat_spaces()) {
      case end_of_input:
        generate_error(LIBERROR_END);
      case ',':
      case '/':
      case ';':
        repeat_count = 0;
        eat_separator();
        return false;
      case '\n':
        // Empty and blank lines never satisfy the first item.
        repeat_count = 0;
        eat_separator();
        if (finish_separator()) generate_error(LIBERROR_END);
        if (input_complete) return false;
        break;
      default:
        break;
    }
  } else {
    if (repeat_count > 0) {
      --repeat_count;
      return saved_type == type;
    }
    if (input_complete) return false;
    if (!at_eol) eat_spaces();
    if (at_eol) {
      // End of input met here is left to the value read, which asks again.
      finish_separator();
      if (input_complete) return false;
    }
    saved_type = BT_UNKNOWN;
    repeat_count = 1;
  }

  if (type == BT_INTEGER) read_integer();
  else read_real();
  // The text is done with; a repeat copies the converted value. A saved value
  // of another type is not converted: statements hold one type.
  discard_saved_string();
  --repeat_count;
  return saved_type == type;
}

int ListReader::read_digits(int c) {
  for (;;) {
    push_char(c);
    // With nothing pending, the rest of the run is taken straight from the
    // input buffer, in order, as far as the value text has room (it grows
    // only when full, below).
    if (last_char == nothing_pending) {
      const std::size_t room = saved_capacity - saved_length - 1;
      const std::size_t end = std::min(buffer_end_, buffer_next_ + room);
      std::size_t next = buffer_next_;
      char8_t* to = saved_string + saved_length;
      for (; next != end && is_digit(buffer_[next]); ++next) *to++ = static_cast<char8_t>(buffer_[next]);
      if (next != buffer_next_) {
        saved_length += next - buffer_next_;
        buffer_next_ = next;
        at_eol = false;
      }
    }
    c = next_char();
    if (!is_digit(c)) return c;
  }
}

// `c` ended a value, or stands for a null one: it is left pending and the
// separator is consumed. This comes before any conversion, so separator errors
// win over range errors.
void ListReader::finish_value(int c) {
  unget_char(c);
  eat_separator();
}

// Bad characters raise through bad_value, which turns end of input into
// "End of file".
void ListReader::read_integer() {
  int c = next_char();
  if (is_separator(c)) return finish_value(c);
  if (is_digit(c)) {
    c = read_digits(c);
    if (c != '*') {
      if (c != end_of_input && !is_separator(c)) bad_integer(c);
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
  c = read_digits(c);
  if (c != end_of_input && !is_separator(c)) bad_integer(c);
  finish_value(c);
  convert_integer(negative);
}

void ListReader::read_real() {
  int c = next_char();
  if (c == ';') bad_real(c);
  if (is_separator(c)) return finish_value(c);
  if (is_digit(c)) {
    c = read_digits(c);
    if (c != '*') return read_mantissa(c, true);
    convert_repeat();
    c = next_char();
    if (is_separator(c)) return finish_value(c);
    if (!is_sign(c)) push_char('+');
  }
  bool negative = false;
  if (is_sign(c)) {
    negative = c == '-';
    push_char(c);
    c = next_char();
  }
  if (is_digit(c) || c == '.') return read_mantissa(c, false);
  if (to_lower(c) == 'i' || to_lower(c) == 'n') return convert_infnan(c, negative);
  bad_real(c);
}

// From `c` on: the rest of the mantissa, the exponent and the end of the value.
void ListReader::read_mantissa(int c, bool has_digits) {
  bool has_point = false;
  for (;;) {
    if (is_digit(c)) {
      has_digits = true;
      c = read_digits(c);
    } else if (c == '.' && !has_point) {
      has_point = true;
      push_char(c);
      c = next_char();
    } else {
      break;
    }
  }
  if (is_exponent_letter(c) || is_sign(c)) {
    push_char('e');
    if (is_exponent_letter(c)) c = next_char();
    if (is_sign(c)) {
      push_char(c);
      c = next_char();
    } else {
      push_char('+');
    }
    if (!is_digit(c)) bad_real(c);
    c = read_digits(c);
  }
  if (c != end_of_input && !is_separator(c)) bad_real(c);
  finish_value(c);
  convert_real(has_digits);
}

// INF, INFINITY, NAN or NAN(text), in any case; `c` is the first letter.
void ListReader::convert_infnan(int c, bool negative) {
  line_buffer_length = 0;
  store_infnan_char(c);
  const bool infinity = to_lower(c) == 'i';
  match_word(infinity ? "nf" : "an");
  c = take_infnan_char();
  if (infinity && to_lower(c) == 'i') {
    match_word("nity");
    c = take_infnan_char();
  } else if (!infinity && c == '(') {
    // The text in parentheses is accepted and ignored.
    do {
      c = take_infnan_char();
      if (c == end_of_input) generate_error(LIBERROR_END);
      if (is_separator(c)) bad_real(c);
    } while (c != ')');
    c = take_infnan_char();
  }
  if (c != end_of_input && !is_separator(c)) bad_real(c);
  finish_value(c);
  if (infinity) {
    saved_real = negative ? -std::numeric_limits<double>::infinity()
                          : std::numeric_limits<double>::infinity();
  } else {
    saved_real = std::bit_cast<double>(negative ? quiet_nan_bits | sign_bit : quiet_nan_bits);
  }
  saved_type = BT_REAL;
}

void ListReader::match_word(const char* rest) {
  for (; *rest != '\0'; ++rest) {
    const int c = take_infnan_char();
    if (to_lower(c) != *rest) bad_real(c);
  }
}

int ListReader::take_infnan_char() {
  const int c = next_char();
  store_infnan_char(c);
  return c;
}

// A word too long for line_buffer is a bad value.
void ListReader::store_infnan_char(int c) {
  if (c == end_of_input) return;
  if (line_buffer_length == line_buffer_size) bad_real(c);
  line_buffer[line_buffer_length++] = static_cast<char>(c);
}

// ---- Conversions ------------------------------------------------------------

// The digits before an asterisk; they become the count of the repeat.
void ListReader::convert_repeat() {
  std::uint32_t count = 0;
  for (std::size_t i = 0; i < saved_length; ++i) {
    count = count * 10 + static_cast<std::uint32_t>(saved_string[i] - '0');
    if (count > max_repeat_count) item_error("Repeat count overflow in item %d of list input");
  }
  if (count == 0) item_error("Zero repeat count in item %d of list input");
  repeat_count = static_cast<std::int32_t>(count);
  saved_length = 0;
}

void ListReader::convert_integer(bool negative) {
  const char* digit = saved_text();
  const char* const end = saved_text() + saved_length;
  // Leading zeros add nothing; stopping once past the limit keeps any number of
  // digits from overflowing.
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t magnitude = 0;
  for (; digit != end && magnitude <= limit; ++digit) {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(*digit - '0');
  }
  if (magnitude > limit) item_error("Integer overflow while reading item %d");
  const auto value = static_cast<std::int64_t>(magnitude);
  saved_integer = static_cast<std::int32_t>(negative ? -value : value);
  saved_type = BT_INTEGER;
}

void ListReader::convert_real(bool has_digits) {
  if (!has_digits) generate_error(LIBERROR_READ_VALUE, "Error during floating point read");
  saved_string[saved_length] = '\0';
  const char* first = saved_text();
  const char* const last = saved_text() + saved_length;
  // The common case, at most 19 significant digits, by integer arithmetic;
  // the rest through from_chars below.
  if (parse_decimal(first, last, saved_real)) {
    saved_type = BT_REAL;
    return;
  }
  const bool negative = *first == '-';
  if (*first == '+') ++first;  // from_chars takes no plus sign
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
    generate_error(LIBERROR_READ_VALUE, "Error during floating point read");
  }
  saved_real = value;
  saved_type = BT_REAL;
}

// ---- The value text ---------------------------------------------------------

void ListReader::push_char(int c) {
  // One byte is kept free for the closing NUL, written when the text is
  // converted.
  if (saved_length + 1 >= saved_capacity) grow_saved_string();
  saved_string[saved_length++] = static_cast<char8_t>(c);
}

void ListReader::grow_saved_string() {
  const std::size_t capacity = saved_capacity == 0 ? initial_saved_capacity : saved_capacity * 2;
  void* room = std::realloc(saved_string, capacity);
  if (room == nullptr) storage_failure("Memory allocation failed", errno);
  saved_string = static_cast<char8_t*>(room);
  saved_capacity = capacity;
}

// The first 300 bytes of room are kept for the next value, so that a value
// of ordinary length costs no allocation; room grown beyond them is released.
void ListReader::discard_saved_string() {
  saved_length = 0;
  if (saved_capacity > initial_saved_capacity) {
    std::free(saved_string);
    saved_string = nullptr;
    saved_capacity = 0;
  }
}

// ---- The end of a statement -------------------------------------------------

void ListReader::finish_list_read() {
  discard_saved_string();
  if (at_eol) {
    // The line end is consumed, or pending and dropped by the next statement.
    at_eol = false;
    return;
  }
  const int c = next_char();
  if (c == end_of_input) generate_error(LIBERROR_END);
  if (c != '\n') eat_line();
}

// ---- Errors -----------------------------------------------------------------

// Before a bad value is reported, the rest of its line is consumed.
void ListReader::bad_value(int c, const char* format) {
  discard_saved_string();
  if (c == end_of_input) generate_error(LIBERROR_END);
  if (c != '\n') eat_line();
  item_error(format);
}

void ListReader::bad_integer(int c) { bad_value(c, "Bad integer for item %d in list input"); }

void ListReader::bad_real(int c) { bad_value(c, "Bad real number in item %d of list input"); }

void ListReader::item_error(const char* format) {
  char message[96];
  std::snprintf(message, sizeof message, format, item_count);
  generate_error(LIBERROR_READ_VALUE, message);
}

void ListReader::generate_error(LibError error, std::string_view message) {
  io_failure(Locus{statement_line_, unit_, name_}, error == LIBERROR_END ? "End of file" : message);
}

}  // namespace textio
