// The fit of k, m, b, n to the intensity table a source prints, by least
// squares on the relative errors of the intensities.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "hydrology/idf_relation.h"

namespace hydrology {

/// A printed table: one column a return period, one row a duration.
struct IntensityTable {
  std::vector<double> tempos_retorno;             // years
  std::vector<double> duracoes;                   // minutes
  std::vector<std::vector<double>> intensidades;  // mm/h, [row][column]
};

/// The b the search spans (minutes): wider than any published set's.
inline constexpr double fit_b_from = 0;
inline constexpr double fit_b_to = 300;

struct FitCell {
  std::size_t row = 0, column = 0;
  double fitted = 0;  // mm/h
  double error = 0;   // (fitted - printed) / printed
};

struct IdfFit {
  bool fitted = false;
  std::string problem;                      // Portuguese, when not fitted
  IdfRelation relation;                     // one set, or two split at a_partir_de
  std::vector<std::vector<FitCell>> cells;  // as the table's
  FitCell worst;                            // the largest |error|
  std::vector<std::string> notes;           // Portuguese: a b at the search's bound
};

/// The coefficients as the next command takes them, rounded to `digits`
/// significant digits; the fit's errors are those of the rounded set.
inline constexpr int fit_digits = 6;

/// Fits one set to the whole table, or with `a_partir_de` two sets, the
/// second to the rows from that duration on. Refused (fitted false, with the
/// problem) for a table of fewer than three durations in a range or fewer
/// than two return periods, for repeated ones, for an intensity that is not
/// a positive number, and for a fit that does not converge.
IdfFit fit_idf(const IntensityTable& table, std::optional<double> a_partir_de = std::nullopt);

/// The intensities of a relation on a table's grid, and the relative errors
/// against the printed ones.
std::vector<std::vector<FitCell>> table_errors(const IdfRelation& relation,
                                               const IntensityTable& table);

/// A value rounded to `digits` significant digits, as a decimal text reads
/// it back.
double round_significant(double value, int digits);

}  // namespace hydrology
