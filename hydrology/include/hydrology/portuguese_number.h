// A number as the room's messages write it.
#pragma once

#include <string>

namespace hydrology {

/// The shortest text that reads back as the same value, with a decimal
/// comma ("0,194", "9763", "-40").
std::string portuguese_number(double value);

}  // namespace hydrology
