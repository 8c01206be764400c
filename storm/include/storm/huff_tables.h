// The tables of a storm: the dimensionless mass curve sampled at the storm's
// time steps, and the design hyetograph derived from it (the console's storm:
// Huff's fourth quartile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "hydrology/huff_curves.h"

namespace storm {

/// One table row: a time and a depth (dimensionless in `hufa`; minutes and
/// millimetres in `iet`).
struct Row {
  double time;
  double depth;
};

/// The rows of one table. They come from calloc, whose one request of 16 x R
/// bytes is what a failure report shows, so free gives them back.
struct FreeRows {
  void operator()(Row* rows) const { std::free(rows); }
};
using RowTable = std::unique_ptr<Row[], FreeRows>;

/// Owns both tables; it moves and never copies, so each is freed once.
struct HuffTables {
  std::int32_t npassos = 0;
  std::size_t rows = 0;  // R: npassos + 1, or 0 for a negative step count
  RowTable hufa;         // row r of the text is hufa[r - 1]
  RowTable iet;
};

/// Builds both tables once, sampling `curve` (the console's is the fourth
/// quartile); the driver keeps them until the run ends. An unrepresentable
/// row count or storage that cannot be obtained ends the run with its report.
HuffTables build_tables(double duracao, double intervalo, double precipitacao,
                        hydrology::MassCurve curve = hydrology::fourth_quartile);

/// Both tables of a storm given by its step depths (one a step of the plan):
/// the curve is the cumulative fraction of their sum at each step's end, the
/// times are those of build_tables.
HuffTables build_tables_from_steps(double duracao, double intervalo,
                                   const std::vector<double>& depths);

/// The step count: q rounded half away from zero (with the ceiling test
/// c - a > 0.5); INT32_MAX for every finite value that rounds above it, whose
/// row count is then reported as an overflow; INT32_MIN for NaN, infinities
/// and values below int32.
std::int32_t step_count(double q);

/// The step count of a storm: that of duracao / intervalo, except that a
/// quotient that overflows to +infinity from a finite duration and a finite,
/// nonzero interval is a count too large to hold (INT32_MAX), not "no step".
std::int32_t step_count(double duracao, double intervalo);

/// What a storm's tables will be, known before they are built (the page
/// shows it before a run).
struct StepPlan {
  std::int32_t npassos = 0;
  bool overflow = false;     // the row count cannot be counted: the run stops with its report
  std::size_t rows = 0;      // R, when there is no overflow
  double last_fraction = 0;  // hufa's time in the last row, when R > 0
  double last_time = 0;      // iet's time in the last row, when R > 0
};
StepPlan plan_steps(double duracao, double intervalo);

/// The single-precision index of row r (from 1): float(r) - 1 in float.
float step_index(std::size_t r);

}  // namespace storm
