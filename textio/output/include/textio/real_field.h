// The 25-character field of a real item.
#pragma once

#include <cstddef>

namespace textio {

inline constexpr std::size_t real_field_width = 25;

/// Writes the field of `value` into `field[0..24]`; no terminator. Does not
/// allocate.
void write_real(double value, char* field);

}  // namespace textio
