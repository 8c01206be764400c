// One row of a result file: a record holding two real fields, as pluvo
// writes them (textio/result_layout.h).
#pragma once

#include <string_view>

#include "textio/result_layout.h"

namespace grafico {

enum class RecordError {
  none,
  bad_layout,    // not blank, field, blank, field, CR LF in 54 bytes
  first_field,   // the first field holds no number
  second_field,  // the second field holds no number
};

struct Row {
  double first = 0;
  double second = 0;
};

/// Reads one number from a field of `textio::real_field_width` characters: blanks, one number text,
/// blanks. The text is "NaN", "Infinity", "-Infinity" or a decimal number in
/// the fixed or exponent form; anything else is rejected. Returns false when
/// the field holds no number. With `text`, also the number text itself.
bool parse_field(std::string_view field, double& value, std::string_view* text = nullptr);

/// Reads one whole record of exactly `textio::result_record_size` bytes.
RecordError parse_record(std::string_view record, Row& row);

}  // namespace grafico
