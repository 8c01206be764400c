#include "grafico/design_values.h"

#include <cmath>
#include <optional>
#include <vector>

namespace grafico {

namespace {

constexpr int search_units = factor_search_units;

// The one value near `estimate` for which `fits` holds; none when no value
// or more than one does.
template <typename Fits>
std::optional<double> only_fit(double estimate, Fits fits) {
  if (!std::isfinite(estimate) || estimate == 0) return std::nullopt;
  double low = estimate;
  for (int i = 0; i < search_units; ++i) low = std::nextafter(low, -INFINITY);
  std::optional<double> found;
  double candidate = low;
  for (int i = 0; i <= 2 * search_units; ++i) {
    if (fits(candidate)) {
      if (found) return std::nullopt;
      found = candidate;
    }
    candidate = std::nextafter(candidate, INFINITY);
  }
  return found;
}

double quotient(double numerator, double denominator) {
  if (!std::isfinite(numerator) || !std::isfinite(denominator) || denominator == 0) {
    return std::nan("");
  }
  return numerator / denominator;
}

}  // namespace

DesignValues design_values(const StormSummary& summary) {
  DesignValues values;
  values.duration = quotient(summary.last_time, summary.last_curve.x);
  values.depth = quotient(summary.total_depth, summary.last_curve.y);
  values.intensity = quotient(values.depth * 60, values.duration);

  std::vector<DesignWitness> rows = summary.witnesses;
  if (rows.empty()) return values;
  if (summary.widest_witness) rows.push_back(*summary.widest_witness);

  std::optional<double> duration = only_fit(values.duration, [&](double d) {
    for (const DesignWitness& row : rows) {
      if (d * row.end_time_fraction != row.end_time) return false;
    }
    return true;
  });
  // The interval whose fraction is largest gives the nearest quotient.
  const DesignWitness* widest = nullptr;
  for (const DesignWitness& row : rows) {
    if (std::isfinite(row.depth_fraction) &&
        (widest == nullptr || row.depth_fraction > widest->depth_fraction)) {
      widest = &row;
    }
  }
  if (!duration || widest == nullptr) return values;
  std::optional<double> depth =
      only_fit(quotient(widest->depth, widest->depth_fraction), [&](double p) {
        for (const DesignWitness& row : rows) {
          if (p * row.depth_fraction != row.depth) return false;
        }
        return true;
      });
  // The rows held chose the values; the rows left out must agree too.
  if (!depth || !summary.durations.fits_every_row(*duration) ||
      !summary.depths.fits_every_row(*depth)) {
    return values;
  }
  values.duration = *duration;
  values.depth = *depth;
  values.depth_exact = true;
  values.intensity = quotient(*depth * 60, *duration);
  // Two intensities a unit apart may give the same depth: then the
  // intensity is the quotient, and not claimed as the program's.
  std::optional<double> intensity =
      only_fit(values.intensity, [&](double i) { return (*duration * i) / 60 == *depth; });
  if (!intensity) return values;
  values.intensity = *intensity;
  values.intensity_exact = true;
  return values;
}

}  // namespace grafico
