// Round axis ranges: ticks at 1, 2 or 5 times a power of ten, the way
// plotting programs choose them.
#pragma once

#include <string>

namespace grafico {

struct Axis {
  // Tick i (0 <= i < count) stands at (first + i) * mantissa * 10^exponent.
  long long first = 0;
  int count = 2;
  int mantissa = 1;  // 1, 2 or 5
  int exponent = 0;

  double tick(int i) const;
  double low() const { return tick(0); }
  double high() const { return tick(count - 1); }
  double step() const;
  /// The tick's value as Portuguese text, exact in decimal.
  std::string label(int i) const;
};

/// The round axis that covers [low, high] in about `intervals` steps (never
/// more than twice that). Empty, reversed or non-finite ranges get [0, 1];
/// a single value gets a range around it. With `exact_ends`, a smaller round
/// step is taken when it makes both ends ticks (a storm of 45 minutes gets
/// ticks every 5 minutes rather than an axis to 50).
Axis round_axis(double low, double high, int intervals = 5, bool exact_ends = false);

}  // namespace grafico
