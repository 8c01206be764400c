// The field of a real item, `real_field_width` characters.
#pragma once

#include "textio/result_layout.h"

namespace textio {

/// Writes the field of `value` into `field[0..real_field_width)`; no terminator. Does not
/// allocate.
void write_real(double value, char* field);

}  // namespace textio
