// The pass over both tables, as a host of pluvo-grafico hears it: the rows
// read counted in blocks to the last, the same counts on either route.
#include "grafico/table_pass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/temporary_folder.h"

namespace {

using Heard = std::vector<std::pair<std::uintmax_t, std::uintmax_t>>;

Heard heard;

void hear(std::uintmax_t read, std::uintmax_t total) { heard.emplace_back(read, total); }

// `rows` records of one value each, as pluvo writes them.
std::string table_of(std::uintmax_t rows) {
  std::string field = "   1.0000000000000000";
  field.resize(grafico::field_width, ' ');
  const std::string record = " " + field + " " + field + "\r\n";
  std::string table;
  for (std::uintmax_t i = 0; i < rows; ++i) table += record;
  return table;
}

// One pass over both tables in `folder` by `read`, returning what was heard.
template <typename Read>
Heard pass(const support::TemporaryFolder& folder, std::uintmax_t rows, Read read) {
  grafico::TableFile curve;
  grafico::TableFile hyetograph;
  std::string problem;
  EXPECT_TRUE(curve.open(folder.file("pluvo.dat"), problem)) << problem;
  EXPECT_TRUE(hyetograph.open(folder.file("hietograma_pluvo.dat"), problem)) << problem;
  grafico::PassResults results(rows);
  heard.clear();
  EXPECT_TRUE(read(curve, hyetograph, results, problem)) << problem;
  EXPECT_EQ(results.accumulator.cumulative_depth(), static_cast<double>(rows));
  return heard;
}

TEST(TablePass, TellsTheRowsReadInBlocksToTheLastOnEitherRoute) {
  struct Case {
    std::uintmax_t rows;
    Heard expected;
  };
  const Case cases[] = {
      {1, {{1, 1}}},
      {25, {{25, 25}}},
      {65536, {{65536, 65536}}},
      {150000, {{65536, 150000}, {131072, 150000}, {150000, 150000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    support::TemporaryFolder folder;
    folder.write("pluvo.dat", table_of(c.rows));
    folder.write("hietograma_pluvo.dat", table_of(c.rows));
    // The route the build chooses (in chunks, where there are threads).
    const auto start = [&](grafico::PassResults& results, std::string&) {
      results.accumulator = grafico::StormAccumulator(c.rows);
      return true;
    };
    EXPECT_EQ(pass(folder, c.rows,
                   [&](auto& curve, auto& hyetograph, auto& results, auto& problem) {
                     return grafico::read_tables(curve, hyetograph, results, start, problem, hear);
                   }),
              c.expected);
    // One record of each at a time, as the web build reads them.
    EXPECT_EQ(pass(folder, c.rows,
                   [](auto& curve, auto& hyetograph, auto& results, auto& problem) {
                     return grafico::read_tables_record_by_record(curve, hyetograph, results,
                                                                  problem, hear);
                   }),
              c.expected);
  }
}

}  // namespace
