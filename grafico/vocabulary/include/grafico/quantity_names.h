// The names of the storm's quantities, one for each, as every output writes
// them: the figure's axes and legend, the report's table, the spreadsheets'
// headers and the SWMM block's comments, so that a reader who meets the
// interval's depth in one finds it under the same name in the others.
#pragma once

namespace grafico::quantity {

inline constexpr const char* time = "Tempo";
inline constexpr const char* interval_depth = "Altura do intervalo";
inline constexpr const char* cumulative_depth = "Altura acumulada";
inline constexpr const char* intensity = "Intensidade";

/// The spreadsheets' English headers, for a spreadsheet in English.
namespace english {
inline constexpr const char* time = "Time";
inline constexpr const char* interval_depth = "Interval depth";
inline constexpr const char* cumulative_depth = "Cumulative depth";
inline constexpr const char* intensity = "Intensity";
}  // namespace english

}  // namespace grafico::quantity
