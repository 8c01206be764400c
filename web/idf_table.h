// The page's IDF table: the return periods and durations the sources'
// printed tables give, which the page's table and the study's both take.
#pragma once

namespace web {

inline constexpr double idf_table_return_periods[] = {2, 5, 10, 25, 50, 100};  // years
inline constexpr double idf_table_durations[] = {5,   10,  15,  20,  30,  45,  60,   90,
                                                 120, 180, 240, 360, 480, 720, 1080, 1440};  // min

/// The durations the curves' axis marks, in minutes.
inline constexpr double idf_axis_durations[] = {5, 10, 20, 30, 60, 120, 240, 480, 720, 1440};

}  // namespace web
