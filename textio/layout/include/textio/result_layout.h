// The two result files as every program writes or reads them: their names,
// and their records of two reals. The console writes them, pluvo-grafico and
// the page read them, pluvo-estudo writes them under names of its own.
#pragma once

#include <cstddef>
#include <string_view>

namespace textio {

/// The field of a real item of list-formatted output.
inline constexpr std::size_t real_field_width = 25;

/// What ends every record.
inline constexpr std::string_view record_end = "\r\n";

/// A record of a result file, two reals: a blank and a field, twice, then
/// the record's end.
inline constexpr std::size_t result_record_size = 2 * (1 + real_field_width) + record_end.size();
static_assert(result_record_size == 54);

/// The dimensionless curve and the design hyetograph, in the working folder.
inline constexpr char curve_file_name[] = "pluvo.dat";
inline constexpr char hyetograph_file_name[] = "hietograma_pluvo.dat";

}  // namespace textio
