/*
 * Ties each pattern to its option text, its description and its shape. One table serves the
 * lookups by option and by enumerator. The quartiles have a mass curve and no peak; the other two
 * have a peak and no curve, and answer nullptr or NaN where a curve is asked for. A new enumerator
 * needs a table row and its cases here, since the default branches accept it silently.
 */
#include "hydrology/patterns.h"

#include <cmath>
#include <limits>

namespace hydrology {

namespace {

// Static storage keeps the span and references handed out valid for the whole run.
constexpr PatternName names[] = {
    {Pattern::huff4, "huff4", "Huff, 4º quartil"},
    {Pattern::huff1, "huff1", "Huff, 1º quartil (mediana)"},
    {Pattern::huff2, "huff2", "Huff, 2º quartil (mediana)"},
    {Pattern::huff3, "huff3", "Huff, 3º quartil (mediana)"},
    {Pattern::blocos, "blocos", "blocos alternados"},
    {Pattern::chicago, "chicago", "Chicago (Keifer e Chu)"},
};

}  // namespace

std::span<const PatternName> pattern_names() { return names; }

std::optional<Pattern> pattern_from_option(std::string_view option) {
  for (const PatternName& name : names) {
    // Case counts: "huff1" matches, "Huff1" gives nullopt.
    if (name.option == option) return name.pattern;
  }
  return std::nullopt;
}

const PatternName& pattern_name(Pattern pattern) {
  for (const PatternName& name : names) {
    if (name.pattern == pattern) return name;
  }
  return names[0];  // unreachable: every enumerator has its name above
}

bool uses_peak(Pattern pattern) {
  return pattern == Pattern::blocos || pattern == Pattern::chicago;
}

// Blocks centred on the duration, as the drainage manuals draw them; Chicago
// with the peak at 0.375 of it, Keifer and Chu's advancement for Chicago.
double default_peak_fraction(Pattern pattern) {
  switch (pattern) {
    case Pattern::blocos: return 0.5;
    case Pattern::chicago: return 0.375;
    // NaN, unlike 0, cannot pass for a peak at the storm's start.
    default: return std::numeric_limits<double>::quiet_NaN();
  }
}

MassCurve mass_curve(Pattern pattern) {
  switch (pattern) {
    case Pattern::huff1: return first_quartile;
    case Pattern::huff2: return second_quartile;
    case Pattern::huff3: return third_quartile;
    case Pattern::huff4: return fourth_quartile;
    default: return nullptr;
  }
}

double huff_curve(Pattern pattern, double t_over_td) {
  const MassCurve curve = mass_curve(pattern);
  return curve != nullptr ? curve(t_over_td) : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace hydrology
