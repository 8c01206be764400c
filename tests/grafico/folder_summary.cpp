/*
 * Reads the curve and hyetograph files whole, parses them record by record in step, and feeds each
 * pair of rows to one accumulator whose summary is returned.
 */
#include "grafico_test/folder_summary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "grafico/record_parser.h"

namespace grafico_test {

grafico::StormSummary summary_of_files(const Folder& folder) {
  std::string curve = folder.read("pluvo.dat");
  std::string hyetograph = folder.read("hietograma_pluvo.dat");
  // The hyetograph alone sets the count, rounded down to whole records; the curve must hold as
  // many, since substr throws when it starts past the end.
  std::uint64_t rows = hyetograph.size() / textio::result_record_size;
  grafico::StormAccumulator accumulator(rows);
  for (std::uint64_t r = 0; r < rows; ++r) {
    grafico::Row c;
    grafico::Row h;
    std::size_t at = static_cast<std::size_t>(r) * textio::result_record_size;
    // EXPECT_EQ records a failure without stopping, so the pair is still added.
    EXPECT_EQ(
        grafico::parse_record(std::string_view(curve).substr(at, textio::result_record_size), c),
        grafico::RecordError::none);
    EXPECT_EQ(grafico::parse_record(
                  std::string_view(hyetograph).substr(at, textio::result_record_size), h),
              grafico::RecordError::none);
    accumulator.add(c, h);
  }
  return accumulator.summary();
}

}  // namespace grafico_test
