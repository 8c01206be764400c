// The report of a fit (--ajustar with --relatorio): the table, the fitted
// intensities and errors, and the figure of the points on the fitted curves.
#pragma once

#include <string>

#include "estudo/study.h"
#include "hydrology/idf_fit.h"

namespace estudo {

/// The report of the fit of the table read from `table_name`.
NamedOutput fit_report(const std::string& nome, const std::string& table_name,
                       const hydrology::IntensityTable& table, const hydrology::IdfFit& fit);

}  // namespace estudo
