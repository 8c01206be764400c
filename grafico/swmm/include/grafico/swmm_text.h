// The pieces of a SWMM input line: elapsed times and values, in the forms the
// engine reads.
#pragma once

#include <cstdint>
#include <string>

namespace grafico {

/// The interval in whole seconds when `minutes` is one, to the rounding
/// noise of a table's times (a few units in the last place); false
/// otherwise, and for intervals that are not positive or not finite.
bool whole_seconds(double minutes, std::int64_t& seconds);

/// Elapsed time from the model's start: "H:MM", or "H:MM:SS" when
/// `with_seconds` (hours run past 24: "25:30").
std::string elapsed_time_text(std::int64_t seconds, bool with_seconds);
/// The same appended to `text`, for the series' rows.
void append_elapsed_time(std::string& text, std::int64_t seconds, bool with_seconds);

/// A value with the fewest digits that read back to exactly `value`, decimal
/// point: "0", "2.5", "0.06000000176330407"; a plain decimal from 1e-10 up
/// to 1e15, otherwise with an exponent ("1e-11", "1.5e+20"); negative zero
/// is "-0". The others, which SWMM does not read, as the result files write
/// them ("NaN", "Infinity", "-Infinity"), for a message.
std::string swmm_value_text(double value);
/// The same appended to `text`.
void append_swmm_value(std::string& text, double value);

}  // namespace grafico
