// The program's own power: the same bits on every processor, operating
// system and browser, whatever the platform's pow would give.
#pragma once

namespace numeric {

/// x^y rounded to nearest binary64 (ties to even), C99 Annex F's special values.
double correctly_rounded_pow(double x, double y);

}  // namespace numeric
