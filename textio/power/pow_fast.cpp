// Placeholder until the double-double fast path lands: every call goes on
// to the accurate path.
#include "textio/detail/pow_fast.h"

namespace textio::power {

std::optional<double> fast_power(double, double) { return std::nullopt; }

}  // namespace textio::power
