// What a host of pluvo-grafico may hear of its pass over the tables as it
// goes (the page shows the spreadsheet's progress); the console program
// hears none.
#pragma once

#include <cstdint>

namespace grafico {

/// Told the rows of the tables read so far and the rows in all, after every
/// `rows_per_report` rows and at the last one. A pass read again from the
/// start (to name a record that does not read) tells from the start again.
using RowsRead = void (*)(std::uintmax_t read, std::uintmax_t total);

/// Rows between two reports: a report costs nothing beside them.
inline constexpr std::uintmax_t rows_per_report = 1 << 16;

}  // namespace grafico
