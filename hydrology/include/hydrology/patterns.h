// The storm patterns: their names, what each takes, and where their shapes
// live (a mass curve for Huff's quartiles, a depth sequence for the others).
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "hydrology/alternating_blocks.h"
#include "hydrology/chicago.h"
#include "hydrology/huff_curves.h"

namespace hydrology {

enum class Pattern { huff1, huff2, huff3, huff4, blocos, chicago };

struct PatternName {
  Pattern pattern;
  std::string_view option;       // as typed after --metodo=
  std::string_view description;  // Portuguese words for titles and the report
};

/// Every pattern, in the order of the options' list.
std::span<const PatternName> pattern_names();

/// The pattern of an option's value, matched whole.
std::optional<Pattern> pattern_from_option(std::string_view option);

/// The name of a pattern (every pattern has one).
const PatternName& pattern_name(Pattern pattern);

/// Whether a pattern places a peak (alternating blocks, Chicago), and the
/// fraction of the duration before it when none is asked for.
bool uses_peak(Pattern pattern);
double default_peak_fraction(Pattern pattern);

/// Huff's mass curve of a quartile; nullptr for the patterns that are no
/// mass curve.
MassCurve mass_curve(Pattern pattern);

/// The cumulative fraction of a quartile's curve at t = elapsed / duration;
/// NaN for the patterns that are no mass curve.
double huff_curve(Pattern pattern, double t_over_td);

}  // namespace hydrology
