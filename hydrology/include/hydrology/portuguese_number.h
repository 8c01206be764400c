// A number as the room's messages write it.
#pragma once

#include <string>

namespace hydrology {

/// Fixed notation with the fewest decimals that read back as the same value
/// (at most 17), with a decimal comma ("0,194", "9763", "-40").
std::string portuguese_number(double value);

}  // namespace hydrology
