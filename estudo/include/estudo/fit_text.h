// What --ajustar prints: the coefficients as the next command takes them,
// each cell's relative error, the largest, and a warning above 2 %.
#pragma once

#include <string>
#include <vector>

#include "hydrology/idf_fit.h"

namespace estudo {

/// The largest relative error a fit passes without a warning.
inline constexpr double fit_warning_error = 0.02;

/// "--k=1123.22 --m=0.194 --b=14.685 --n=0.792", with the second range's
/// "--k2=… --a-partir-de=60" after it.
std::string fit_options(const hydrology::IdfFit& fit);

/// "-0,06 % em 1440 min e 2 anos (impressa 4,02, ajustada 4,02 mm/h)": the
/// largest error and its cell.
std::string fit_largest_text(const hydrology::IntensityTable& table, const hydrology::IdfFit& fit);

/// The whole text for standard output: the options, the table of errors
/// (percent, two decimals), the largest and where it is.
std::string fit_text(const hydrology::IntensityTable& table, const hydrology::IdfFit& fit);

/// The warnings for standard error: the largest error above 2 %, the
/// fit's own notes.
std::vector<std::string> fit_warnings(const hydrology::IntensityTable& table,
                                      const hydrology::IdfFit& fit);

}  // namespace estudo
