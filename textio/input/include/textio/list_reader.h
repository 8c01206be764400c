// Free-form list input: the reader behind every answer of the dialogue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numeric/decimal_parse.h"
#include "textio/input_source.h"

namespace textio {

/// Reads list-formatted input statements from one input unit. Every error ends
/// the run through the error reporter (exit status 2); nothing is returned to
/// the caller for recovery.
class ListReader {
 public:
  /// `unit` and `name` appear in the locus line of a failure report.
  ListReader(InputSource& source, int unit, const char* name);
  ~ListReader();
  ListReader(const ListReader&) = delete;
  ListReader& operator=(const ListReader&) = delete;

  /// Begins a statement; `statement_line` is its number in failure reports.
  void begin_read(int statement_line);
  void read_integer(std::int32_t& item);
  void read_real(double& item);
  void end_read();

 private:
  enum class ValueType { none, integer, real };
  enum class ReadError { end_of_file, bad_value };

  // A run of digits as the scan keeps it: the first 19 significant digits as
  // a number, how many significant digits there were, and whether a digit
  // after those 19 is not zero. The significant digits after the 19, as many
  // as the exact comparison of a long real reads, go into the value text.
  struct DigitRun {
    std::uint64_t significand = 0;
    std::size_t significant = 0;    // digits from the first nonzero one on
    std::size_t leading_zeros = 0;  // zeros before it
    bool more = false;              // a nonzero digit after the first 19 significant ones
    bool beyond_text = false;       // a nonzero digit after those the value text holds
  };

  // The significant digits of a real after its first 19 that the value text
  // holds: the rest of those the exact comparison of a long value reads.
  static constexpr auto kept_digits =
      static_cast<std::size_t>(numeric::long_decimal_compared_digits - 19);
  static constexpr std::size_t request_size = 80;
  // The longest INF, INFINITY, NAN or NAN(text), the character after it included.
  static constexpr std::size_t max_word_length = 300;
  // Values of `pending_` besides the bytes 0 to 255.
  static constexpr int end_of_input = -1;
  static constexpr int nothing_pending = -2;

  // Characters, one pending at most.
  int take_byte();
  int next_char();
  void unget_char(int c);
  int skip_blanks();
  void skip_line();

  // Separators and line ends between values.
  void take_separator(int c);
  void take_other_separator(int c);
  bool continue_after_line_end();

  // One item and its value.
  bool read_item(ValueType type);
  void scan_integer();
  void scan_real();
  void read_mantissa(int c, bool negative, DigitRun& run);
  void convert_long_real(const DigitRun& run, bool negative, std::int64_t exponent,
                         std::int64_t text_exponent);
  int read_digits(int c, DigitRun& run, bool keep_text);
  void add_digit(unsigned digit, DigitRun& run, bool keep_text);
  int read_value_start(int c, DigitRun& run, bool keep_text);
  static bool has_digits(const DigitRun& run) { return run.significant + run.leading_zeros != 0; }
  void read_infinity_or_nan(int c, bool negative);
  void match_word(const char* rest);
  int take_word_char();

  // Conversions of what the scan kept.
  void convert_repeat(const DigitRun& run);
  void convert_integer(const DigitRun& run, bool negative);
  void discard_value_text() { value_length_ = 0; }

  [[noreturn]] void bad_value(int c, const char* format);
  [[noreturn]] void bad_integer(int c);
  [[noreturn]] void bad_real(int c);
  [[noreturn]] void item_error(const char* format);
  [[noreturn]] void fail(ReadError error, std::string_view message = {});

  InputSource& source_;
  const int unit_;
  const char* const name_;
  int statement_line_ = 0;

  // Bytes received from the source and not yet taken; they outlive statements.
  unsigned char buffer_[request_size];
  std::size_t buffer_next_ = 0;
  std::size_t buffer_end_ = 0;

  // State of one read statement, cleared by begin_read.
  std::int32_t item_count_ = 0;
  bool first_item_ = false;
  int pending_ = nothing_pending;
  bool at_line_end_ = false;
  bool after_comma_ = false;
  bool ended_by_slash_ = false;
  std::int32_t repeat_count_ = 0;
  ValueType value_type_ = ValueType::none;
  std::int32_t integer_value_ = 0;
  double real_value_ = 0.0;
  // char8_t, not char: stores into the value text then cannot alias the
  // reader's other fields, which the scan can keep in registers.
  char8_t value_text_[kept_digits];
  std::size_t value_length_ = 0;
  std::size_t word_length_ = 0;  // characters of the INF or NAN word so far
};

}  // namespace textio
