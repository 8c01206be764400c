// The median (50 %) time distributions of heavy storms by quartile come from
// F. A. Huff, "Time distribution of rainfall in heavy storms", Water Resources
// Research 3(4), 1967, and Illinois State Water Survey Circular 173 (1990), in
// the 5 % tabulation of Engenious Systems' "Huff Storm Coefficients". The
// fourth quartile stays the console's own twelve-piece curve, which agrees
// with that tabulation at its bounds except t = 0.90 (0.92 there, 0.94 in
// the tabulation).
#include "hydrology/huff_curves.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "numeric/rounded_product.h"

namespace hydrology {

namespace {

// The console curve's bounds and coefficients are single-precision constants
// widened to double: the widened values, not the nearest doubles, give the
// published table its last digits. 0.75 and 0.5 are exact in either precision.
constexpr double widened(float value) { return static_cast<double>(value); }

// The pieces after the first, tested in order after it.
struct Piece {
  double upper_bound;
  double slope;
  double offset;  // added after the product
};

constexpr Piece pieces[] = {
    {widened(0.35f), widened(0.3f), widened(0.01f)},
    {widened(0.45f), widened(0.4f), -widened(0.025f)},
    {widened(0.6f), widened(0.6f), -widened(0.115f)},
    {widened(0.65f), widened(0.9f), -widened(0.295f)},
    {widened(0.7f), widened(1.2f), -widened(0.49f)},
    {0.75, widened(1.7f), -widened(0.84f)},
    {widened(0.8f), widened(2.2f), -widened(1.215f)},
    {widened(0.85f), widened(3.9f), -widened(2.575f)},
    {widened(0.9f), widened(3.6f), -widened(2.32f)},
    {widened(0.95f), widened(1.1f), -widened(0.07f)},
};

// The tabulation's values at t = 0, 0.05, ..., 1.
constexpr std::size_t knots = 21;
using Column = std::array<double, knots>;

constexpr Column first = {0.000, 0.063, 0.178, 0.333, 0.500, 0.620, 0.705,
                          0.760, 0.798, 0.830, 0.855, 0.880, 0.898, 0.915,
                          0.930, 0.944, 0.958, 0.971, 0.983, 0.994, 1.000};
constexpr Column second = {0.000, 0.015, 0.031, 0.070, 0.125, 0.208, 0.305,
                           0.420, 0.525, 0.630, 0.725, 0.805, 0.860, 0.900,
                           0.930, 0.948, 0.962, 0.974, 0.985, 0.993, 1.000};
constexpr Column third = {0.000, 0.020, 0.040, 0.072, 0.100, 0.122, 0.140,
                          0.155, 0.180, 0.215, 0.280, 0.395, 0.535, 0.690,
                          0.790, 0.875, 0.935, 0.965, 0.985, 0.995, 1.000};

// The knot j is j / 20, the nearest double of the decimal multiple of 0.05,
// so a time given as that decimal lands on it and takes the value itself.
double knot(std::size_t j) { return static_cast<double>(j) / 20; }

double tabulated(const Column& column, double t) {
  if (std::isnan(t)) return t;
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  std::size_t j = static_cast<std::size_t>(t * 20);
  // t * 20 may round across a knot: step back or on to the piece holding t.
  if (j > 0 && t < knot(j)) --j;
  if (j + 1 < knots && t >= knot(j + 1)) ++j;
  const double from = knot(j);
  if (t == from) return column[j];
  return column[j] + numeric::product(column[j + 1] - column[j], (t - from) / (knot(j + 1) - from));
}

}  // namespace

double fourth_quartile(double t) {
  // Written as "0.01 + 0.3 t" in the curve's table; the subtracting pieces are
  // "slope t - constant". Either way the product comes first, rounded on its
  // own before the sum, whatever the build contracts.
  if (t <= widened(0.1f)) return widened(0.4f) * t;  // no offset: -0 stays -0
  for (const Piece& piece : pieces) {
    if (t <= piece.upper_bound) return numeric::product(piece.slope, t) + piece.offset;
  }
  return numeric::product(t, 0.5) + 0.5;
}

double first_quartile(double t) { return tabulated(first, t); }
double second_quartile(double t) { return tabulated(second, t); }
double third_quartile(double t) { return tabulated(third, t); }

}  // namespace hydrology
