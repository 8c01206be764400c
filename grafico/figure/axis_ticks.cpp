#include "grafico/axis_ticks.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "grafico/number_text.h"
#include "numeric/decimal_parse.h"

// No logarithm or power of the platform's library: their last bits differ
// between platforms, and a tick chosen on them could differ too. Decades
// are found by comparison with powers of ten, and steps compared by ratios,
// each one IEEE division rounded once.
namespace grafico {

namespace {

constexpr double largest = std::numeric_limits<double>::max();

// n * 10^e, rounded once: the nearest binary64 value to the decimal; an
// infinity beyond the largest double.
double scaled(long long n, int e) {
  const bool negative = n < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  return numeric::decimal_to_binary64(magnitude, e, negative);
}

// Tick indices must stay exact in a long long and in a double.
constexpr double largest_index = 1e15;

// Decimal exponents of the steps: below the smallest normal power of ten a
// step is taken as that one, and the largest is the largest power of ten.
constexpr int lowest_exponent = -300;
constexpr int highest_exponent = 308;

bool is_whole(double value) { return std::fabs(value - std::round(value)) <= 1e-9; }

// The next smaller round step: 5 -> 2 -> 1 -> 0.5 ...
void smaller_step(int& mantissa, int& exponent) {
  if (mantissa == 5) {
    mantissa = 2;
  } else if (mantissa == 2) {
    mantissa = 1;
  } else {
    mantissa = 5;
    --exponent;
  }
}

// The next larger one.
void larger_step(int& mantissa, int& exponent) {
  if (mantissa == 1) {
    mantissa = 2;
  } else if (mantissa == 2) {
    mantissa = 5;
  } else {
    mantissa = 1;
    ++exponent;
  }
}

// high - low, finite for every pair of finite values: the span itself where
// it cannot overflow, otherwise twice the difference of the halves, which is
// then beyond the largest double only as an infinity to be compared.
double span_of(double low, double high) {
  if (std::fabs(low) < largest / 4 && std::fabs(high) < largest / 4) return high - low;
  return 2 * (high / 2 - low / 2);
}

// The largest e from lowest to highest with 10^e / 2 <= half (10^e rounded
// to binary64, so halving it is exact), or lowest when there is none.
int decade_of_half(double half, int lowest, int highest) {
  while (lowest < highest) {
    const int middle = lowest + (highest - lowest + 1) / 2;
    if (scaled(1, middle) / 2 <= half) {
      lowest = middle;
    } else {
      highest = middle - 1;
    }
  }
  return lowest;
}

// How far apart two positive values are on a logarithmic scale, as the
// larger of their two ratios.
double ratio_apart(double a, double b) { return std::fmax(a / b, b / a); }

// The round step nearest span / intervals on a logarithmic scale.
void nearest_round_step(double low, double high, int intervals, int& mantissa, int& exponent) {
  // Halves of the span, never an infinity, and zero only where the halves
  // of a subnormal span vanish.
  double half_span = high / 2 - low / 2;
  if (!(half_span > 0)) {
    mantissa = 1;
    exponent = lowest_exponent;
    return;
  }
  const double half_raw = half_span / intervals;
  exponent = decade_of_half(half_raw, lowest_exponent, highest_exponent);
  // The raw step over 10^exponent, from 1 to 10 except at the lowest clamp.
  const double fraction = half_raw / (scaled(1, exponent) / 2);
  mantissa = 1;
  double best = ratio_apart(fraction, 1);
  for (int candidate : {2, 5, 10}) {
    const double apart = ratio_apart(fraction, candidate);
    if (apart < best) {
      best = apart;
      mantissa = candidate;
    }
  }
  if (mantissa == 10) {
    mantissa = 1;
    ++exponent;
  }
  if (exponent > highest_exponent) {
    mantissa = 1;
    exponent = highest_exponent;
  }
}

}  // namespace

double Axis::tick(int i) const { return scaled((first + i) * mantissa, exponent); }

double Axis::step() const { return scaled(mantissa, exponent); }

std::string Axis::label(int i) const { return label_decimal((first + i) * mantissa, exponent); }

bool Axis::end_apart() const { return count == 0 || tick(count - 1) != end; }

Axis round_axis(double low, double high, int intervals, AxisEnds ends) {
  if (!std::isfinite(low) || !std::isfinite(high) || low > high || intervals < 1) {
    low = 0;
    high = 1;
  }
  if (low == high && low == 0) {
    high = 1;
  } else if (low == high) {
    // A range around the value, a tenth of it wide, and never empty: a
    // subnormal value gets the smallest normal one on either side.
    double half = std::fmax(std::fabs(low) * 0.05, std::numeric_limits<double>::min());
    low = low < -largest + half ? -largest : low - half;
    high = high > largest - half ? largest : high + half;
  }
  int mantissa = 1;
  int exponent = 0;
  nearest_round_step(low, high, intervals, mantissa, exponent);

  constexpr double slack = 1e-9;
  // At the data, a smaller round step that makes both ends ticks, while not
  // too small.
  if (ends == AxisEnds::data && !(is_whole(low / scaled(mantissa, exponent)) &&
                                  is_whole(high / scaled(mantissa, exponent)))) {
    int m = mantissa;
    int e = exponent;
    for (;;) {
      smaller_step(m, e);
      if (e < lowest_exponent) break;
      double step = scaled(m, e);
      if (span_of(low, high) / step > 2.0 * intervals) break;
      if (is_whole(low / step) && is_whole(high / step)) {
        mantissa = m;
        exponent = e;
        break;
      }
    }
  }
  for (;;) {
    double step = scaled(mantissa, exponent);
    double first =
        ends == AxisEnds::round ? std::floor(low / step + slack) : std::ceil(low / step - slack);
    double last =
        ends == AxisEnds::round ? std::ceil(high / step - slack) : std::floor(high / step + slack);
    if (std::isfinite(step) && std::fabs(first) < largest_index &&
        std::fabs(last) < largest_index && last - first <= 2.0 * intervals) {
      Axis axis;
      axis.first = static_cast<long long>(first);
      axis.mantissa = mantissa;
      axis.exponent = exponent;
      // Ticks beyond the largest double are left out, and that end of the
      // axis is the data's.
      while (!std::isfinite(axis.tick(0))) ++axis.first;
      long long count =
          static_cast<long long>(last - first) + 1 - (axis.first - static_cast<long long>(first));
      if (ends == AxisEnds::round && count < 2) count = 2;
      if (count < 0) count = 0;
      axis.count = static_cast<int>(count);
      while (axis.count > 0 && !std::isfinite(axis.tick(axis.count - 1))) --axis.count;
      if (ends == AxisEnds::round) {
        axis.start = axis.first == static_cast<long long>(first) ? axis.tick(0) : low;
        axis.end =
            axis.tick(axis.count - 1) >= high - slack * step ? axis.tick(axis.count - 1) : high;
      } else {
        axis.start = low;
        axis.end = high;
        // A tick that is the end but for rounding noise is the end.
        double noise = slack * std::fmin(step, span_of(low, high));
        if (axis.count > 0 && std::fabs(axis.tick(axis.count - 1) - high) <= noise) {
          axis.end = axis.tick(axis.count - 1);
        }
      }
      return axis;
    }
    // Too many ticks (a range far from zero): take the next round step.
    // The largest power of ten has at most four intervals over any finite
    // range; none larger is finite.
    if (exponent >= highest_exponent) return Axis{};
    larger_step(mantissa, exponent);
  }
}

Axis aligned_axis(const Axis& other, double low, double high) {
  long long first = other.first;
  long long last = other.first + other.count - 1;
  if (!std::isfinite(low) || !std::isfinite(high) || low > high || other.count < 2 ||
      other.end_apart() || other.tick(0) != other.start) {
    return round_axis(low, high);
  }
  // The smallest step s with first * s <= low and last * s >= high.
  double needed = 0;
  if (high > 0) {
    if (last <= 0) return round_axis(low, high);
    needed = std::fmax(needed, high / static_cast<double>(last));
  }
  if (low < 0) {
    if (first >= 0) return round_axis(low, high);
    needed = std::fmax(needed, low / static_cast<double>(first));
  }
  if (!(needed > 0)) needed = 1;  // only zeros: any step will do
  // Steps of 1, 1.5, 2, 2.5, 3, 4, 5, 6 and 8 times a power of ten, as
  // mantissas of two digits.
  static constexpr int mantissas[] = {10, 15, 20, 25, 30, 40, 50, 60, 80, 100};
  int exponent = decade_of_half(needed / 2, lowest_exponent - 1, highest_exponent) - 1;
  if (exponent < lowest_exponent - 1) exponent = lowest_exponent - 1;
  for (int attempt = 0; attempt < 3; ++attempt, ++exponent) {
    for (int mantissa : mantissas) {
      Axis axis;
      axis.first = first;
      axis.count = other.count;
      axis.mantissa = mantissa;
      axis.exponent = exponent;
      if (mantissa == 100) {
        axis.mantissa = 10;
        axis.exponent = exponent + 1;
      }
      double lowest = axis.tick(0);
      double highest = axis.tick(axis.count - 1);
      if (!std::isfinite(lowest) || !std::isfinite(highest)) return round_axis(low, high);
      // Data beyond a tick by rounding noise alone stay at that tick.
      double noise = 1e-9 * axis.step();
      if (lowest <= low + noise && highest >= high - noise) {
        // Two-digit mantissas that end in zero are one-digit ones.
        while (axis.mantissa % 10 == 0 && axis.mantissa > 1) {
          axis.mantissa /= 10;
          ++axis.exponent;
        }
        axis.start = lowest;
        axis.end = highest;
        return axis;
      }
    }
  }
  return round_axis(low, high);
}

}  // namespace grafico
