#include "grafico/axis_ticks.h"

#include <cmath>

#include "grafico/number_text.h"

namespace grafico {

namespace {

// 10^e as the binary64 value nearest to it, also for negative e.
double power_of_ten(int e) { return e >= 0 ? std::pow(10.0, e) : 1.0 / std::pow(10.0, -e); }

// n * 10^e, rounded once: the nearest binary64 value to the decimal.
double scaled(long long n, int e) {
  double whole = static_cast<double>(n);
  return e >= 0 ? whole * std::pow(10.0, e) : whole / std::pow(10.0, -e);
}

// Tick indices must stay exact in a long long and in a double.
constexpr double largest_index = 1e15;

}  // namespace

double Axis::tick(int i) const { return scaled((first + i) * mantissa, exponent); }

double Axis::step() const { return scaled(mantissa, exponent); }

std::string Axis::label(int i) const { return label_decimal((first + i) * mantissa, exponent); }

namespace {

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

bool is_whole(double value) { return std::fabs(value - std::round(value)) <= 1e-9; }

}  // namespace

Axis round_axis(double low, double high, int intervals, bool exact_ends) {
  if (!std::isfinite(low) || !std::isfinite(high) || low > high || intervals < 1) {
    low = 0;
    high = 1;
  }
  if (low == high && low == 0) {
    high = 1;
  } else if (low == high) {
    double half = std::fabs(low) * 0.05;
    low -= half;
    high += half;
  }
  // Halves keep the span finite for the widest ranges.
  double half_span = high / 2 - low / 2;
  int exponent = static_cast<int>(std::floor(std::log10(half_span / intervals) + std::log10(2.0)));
  // A step below the smallest normal power of ten is taken as that one.
  if (exponent < -300) exponent = -300;
  if (exponent > 307) exponent = 307;
  double fraction = half_span / intervals / power_of_ten(exponent) * 2;
  // The round step nearest the raw one, on a logarithmic scale.
  int mantissa = 1;
  double best = std::fabs(std::log(fraction));
  for (int candidate : {2, 5, 10}) {
    double distance = std::fabs(std::log(fraction / candidate));
    if (distance < best) {
      best = distance;
      mantissa = candidate;
    }
  }
  if (mantissa == 10) {
    mantissa = 1;
    ++exponent;
  }
  constexpr double slack = 1e-9;
  if (exact_ends && !(is_whole(low / scaled(mantissa, exponent)) &&
                      is_whole(high / scaled(mantissa, exponent)))) {
    int m = mantissa;
    int e = exponent;
    for (;;) {
      smaller_step(m, e);
      double step = scaled(m, e);
      if ((high - low) / step > 2.0 * intervals) break;
      if (is_whole(low / step) && is_whole(high / step)) {
        mantissa = m;
        exponent = e;
        break;
      }
    }
  }
  for (;;) {
    double step = scaled(mantissa, exponent);
    double first = std::floor(low / step + slack);
    double last = std::ceil(high / step - slack);
    if (std::fabs(first) < largest_index && std::fabs(last) < largest_index &&
        last - first <= 2.0 * intervals) {
      Axis axis;
      axis.first = static_cast<long long>(first);
      axis.count = static_cast<int>(last - first) + 1;
      if (axis.count < 2) axis.count = 2;
      axis.mantissa = mantissa;
      axis.exponent = exponent;
      return axis;
    }
    // Too many ticks (a range far from zero): take the next round step.
    if (mantissa == 1) {
      mantissa = 2;
    } else if (mantissa == 2) {
      mantissa = 5;
    } else {
      mantissa = 1;
      ++exponent;
    }
    if (exponent > 308) return Axis{};
  }
}

}  // namespace grafico
