// Round axis ranges: ticks at 1, 2 or 5 times a power of ten, the way
// plotting programs choose them.
#pragma once

#include <string>

namespace grafico {

enum class AxisEnds {
  round,  // the axis runs from a round tick below the data to one above
  data,   // the axis runs from the lowest value to the highest, its end labelled
};

struct Axis {
  // Tick i (0 <= i < count) stands at (first + i) * mantissa * 10^exponent.
  long long first = 0;
  int count = 2;
  int mantissa = 1;  // 1, 2 or 5; an axis aligned with another one may take 15, 25 ... 80
  int exponent = 0;
  // The ends of the axis. They are its first and last ticks, except where
  // the axis ends at the data, or where a round tick beyond the data would
  // be beyond the largest double.
  double start = 0;
  double end = 1;

  double tick(int i) const;
  double low() const { return start; }
  double high() const { return end; }
  double step() const;
  /// The tick's value as Portuguese text, exact in decimal.
  std::string label(int i) const;
  /// Whether the end is not a tick, and so needs a label of its own.
  bool end_apart() const;
};

/// The round axis that covers [low, high] in about `intervals` steps (never
/// more than twice that). Empty, reversed or non-finite ranges get [0, 1];
/// a single value gets a range around it. A smaller round step is taken
/// when it makes both ends ticks (a storm of 45 minutes gets ticks every 5
/// minutes rather than every 10). With `AxisEnds::data` the axis spans
/// exactly [low, high], its ticks the round values inside.
Axis round_axis(double low, double high, int intervals = 5, AxisEnds ends = AxisEnds::round);

/// An axis whose ticks stand where those of `other` do, over the same
/// number of intervals, at a round step that covers [low, high]: the ticks
/// of a second vertical axis on the grid lines of the first. Where no such
/// step exists (the data are of the other sign than the other axis's), a
/// round axis of its own.
Axis aligned_axis(const Axis& other, double low, double high);

}  // namespace grafico
