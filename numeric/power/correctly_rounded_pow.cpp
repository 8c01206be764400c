// The power's dispatch: special values, the sign of a negative base's
// power, the range far out, then the exact cases, the fast path and, for
// what it leaves undecided, the accurate one.
#include "numeric/correctly_rounded_pow.h"

#include <limits>

#include "numeric/detail/pow_accurate.h"
#include "numeric/detail/pow_exact.h"
#include "numeric/detail/pow_fast.h"
#include "numeric/detail/pow_range.h"
#include "numeric/detail/pow_special.h"

namespace numeric {

namespace {

// x^y for x > 0 finite and y finite and nonzero.
double positive_power(double x, double y) {
  if (x == 1) return 1.0;
  switch (power::range_of_power(x, y)) {
    case power::PowerRange::overflows: return std::numeric_limits<double>::infinity();
    case power::PowerRange::underflows: return 0.0;
    case power::PowerRange::within: break;
  }
  if (const auto exact = power::exact_power(x, y)) return *exact;
  if (const auto fast = power::fast_power(x, y)) return *fast;
  return power::accurate_power(x, y);
}

}  // namespace

double correctly_rounded_pow(double x, double y) {
  if (const auto special = power::special_power(x, y)) return *special;
  // A negative x comes with an integer y here: (-x)^y, negated for an odd y.
  if (x > 0) return positive_power(x, y);
  const double magnitude = positive_power(-x, y);
  return power::parity_of(y) == power::Parity::odd ? -magnitude : magnitude;
}

}  // namespace numeric
