// One row of a result file: a 54-byte record holding two 25-character real
// fields, as pluvo writes them.
#pragma once

#include <cstddef>
#include <string_view>

namespace grafico {

inline constexpr std::size_t record_size = 54;
inline constexpr std::size_t field_width = 25;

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

/// Reads one number from a 25-character field: blanks, one number text,
/// blanks. The text is "NaN", "Infinity", "-Infinity" or a decimal number in
/// the fixed or exponent form; anything else is rejected. Returns false when
/// the field holds no number. With `text`, also the number text itself.
bool parse_field(std::string_view field, double& value, std::string_view* text = nullptr);

/// Reads one whole record of exactly `record_size` bytes.
RecordError parse_record(std::string_view record, Row& row);

}  // namespace grafico
