// The record: byte 1 a blank, bytes 2-26 the first field, byte 27 a blank,
// bytes 28-52 the second field, bytes 53-54 CR LF.
//
// A field is read in three steps:
//   1. Skip the blanks in front and behind; the number text is what is
//      between, with no blank in it.
//   2. The three texts of the special values are taken as they are written.
//   3. Any other text is a decimal number for numeric's parse_decimal, the
//      conversion pluvo's own reader makes: it must take all of the text and
//      find a finite number in it. The conversion is correctly rounded, so
//      17 written digits give back the very value.
#include "grafico/record_parser.h"

#include <cmath>
#include <limits>

#include "numeric/decimal_parse.h"

namespace grafico {

bool parse_field(std::string_view field, double& value, std::string_view* text_out) {
  const char* first = field.data();
  const char* last = first + field.size();
  while (first < last && *first == ' ') ++first;
  if (first == last) return false;
  // From the end, the blanks after the text; a blank left inside it is a
  // character that neither the names nor parse_decimal take.
  while (last[-1] == ' ') --last;
  std::string_view text(first, static_cast<std::size_t>(last - first));
  if (text_out != nullptr) *text_out = text;

  if (text == "NaN") {
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  if (text == "Infinity" || text == "-Infinity") {
    value = text[0] == '-' ? -std::numeric_limits<double>::infinity()
                           : std::numeric_limits<double>::infinity();
    return true;
  }
  // The writer never puts a plus in front, so a leading plus is rejected
  // with the other texts it never writes.
  if (text[0] == '+') return false;
  double parsed = 0;
  if (!numeric::parse_decimal(text.data(), text.data() + text.size(), parsed) ||
      !std::isfinite(parsed)) {
    return false;
  }
  value = parsed;
  return true;
}

RecordError parse_record(std::string_view record, Row& row) {
  constexpr std::size_t width = textio::real_field_width;
  if (record.size() != textio::result_record_size || record[0] != ' ' || record[width + 1] != ' ' ||
      !record.ends_with(textio::record_end)) {
    return RecordError::bad_layout;
  }
  if (!parse_field(record.substr(1, width), row.first)) {
    return RecordError::first_field;
  }
  if (!parse_field(record.substr(width + 2, width), row.second)) {
    return RecordError::second_field;
  }
  return RecordError::none;
}

}  // namespace grafico
