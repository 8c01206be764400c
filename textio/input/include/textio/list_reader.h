// Free-form list input: the reader behind every answer of the dialogue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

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
  void st_read(int statement_line);
  void transfer_integer(std::int32_t& item);
  void transfer_real(double& item);
  void st_read_done();

 private:
  enum BasicType { BT_UNKNOWN, BT_INTEGER, BT_REAL };
  enum LibError { LIBERROR_END, LIBERROR_READ_VALUE };

  static constexpr std::size_t request_size = 80;
  static constexpr std::size_t line_buffer_size = 300;
  // Values of `last_char` besides the bytes 0 to 255.
  static constexpr int end_of_input = -1;
  static constexpr int nothing_pending = -2;

  // Characters, one pending at most.
  int take_byte();
  int next_char();
  void unget_char(int c);
  int eat_spaces();
  void eat_line();

  // Separators and line ends between values.
  void eat_separator();
  bool finish_separator();

  // One item and its value.
  bool list_formatted_read_scalar(BasicType type);
  void read_integer();
  void read_real();
  void read_mantissa(int c, bool has_digits);
  int read_digits(int c);
  void finish_value(int c);
  void convert_infnan(int c, bool negative);
  void match_word(const char* rest);
  int take_infnan_char();
  void store_infnan_char(int c);

  // Conversions of the value text.
  void convert_repeat();
  void convert_integer(bool negative);
  void convert_real(bool has_digits);
  void push_char(int c);
  void grow_saved_string();
  void discard_saved_string();
  const char* saved_text() const { return reinterpret_cast<const char*>(saved_string); }

  void finish_list_read();

  [[noreturn]] void bad_value(int c, const char* format);
  [[noreturn]] void bad_integer(int c);
  [[noreturn]] void bad_real(int c);
  [[noreturn]] void item_error(const char* format);
  [[noreturn]] void generate_error(LibError error, std::string_view message = {});

  InputSource& source_;
  const int unit_;
  const char* const name_;
  int statement_line_ = 0;

  // Bytes received from the source and not yet taken; they outlive statements.
  unsigned char buffer_[request_size];
  std::size_t buffer_next_ = 0;
  std::size_t buffer_end_ = 0;

  // State of one read statement, cleared by st_read.
  std::int32_t item_count = 0;
  bool first_item = false;
  int last_char = nothing_pending;
  bool at_eol = false;
  bool comma_flag = false;
  bool input_complete = false;
  std::int32_t repeat_count = 0;
  BasicType saved_type = BT_UNKNOWN;
  std::int32_t saved_integer = 0;
  double saved_real = 0.0;
  // char8_t, not char: stores into the value text then cannot alias the
  // reader's other fields, which the scan can keep in registers.
  char8_t* saved_string = nullptr;
  std::size_t saved_length = 0;
  std::size_t saved_capacity = 0;
  char line_buffer[line_buffer_size];
  std::size_t line_buffer_length = 0;
};

}  // namespace textio
