// The pass over both tables, as a host of pluvo-grafico hears it: the rows
// read counted in blocks to the last, the same counts on either route.
#include "grafico/table_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "grafico/commit.h"
#include "grafico/swmm_sink.h"
#include "support/temporary_folder.h"

namespace {

using Heard = std::vector<std::pair<std::uintmax_t, std::uintmax_t>>;

Heard heard;

void hear(std::uintmax_t read, std::uintmax_t total) { heard.emplace_back(read, total); }

// `rows` records of one value each, as pluvo writes them.
std::string table_of(std::uintmax_t rows) {
  std::string field = "   1.0000000000000000";
  field.resize(textio::real_field_width, ' ');
  const std::string record = " " + field + " " + field + "\r\n";
  std::string table;
  for (std::uintmax_t i = 0; i < rows; ++i) table += record;
  return table;
}

// Opens the two tables in `folder`, as the program does before its pass.
void open_tables(const support::TemporaryFolder& folder, grafico::TableFile& curve,
                 grafico::TableFile& hyetograph) {
  std::string problem;
  EXPECT_TRUE(curve.open(folder.file("pluvo.dat"), problem)) << problem;
  EXPECT_TRUE(hyetograph.open(folder.file("hietograma_pluvo.dat"), problem)) << problem;
}

// One pass over both tables in `folder` by `read`, returning what was heard.
template <typename Read>
Heard pass(const support::TemporaryFolder& folder, std::uintmax_t rows, Read read) {
  grafico::TableFile curve;
  grafico::TableFile hyetograph;
  open_tables(folder, curve, hyetograph);
  std::string problem;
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

// A field of 25 characters for `value`, as the reader takes it.
std::string field_of(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%25.17G", value);
  return text;
}

// A hyetograph of `rows` one-minute steps whose depths repeat every seven
// rows, with the time of row `off` (when given) a second late, and a mass
// curve to go with it.
void write_storm(const support::TemporaryFolder& folder, std::size_t rows, std::size_t off) {
  std::string curve;
  std::string hyetograph;
  for (std::size_t i = 0; i < rows; ++i) {
    double time = static_cast<double>(i) + (i == off ? 1.0 / 60 : 0.0);
    double depth = i == 0 ? 0.0 : static_cast<double>(i % 7) * 0.25;
    double fraction = static_cast<double>(i) / static_cast<double>(rows - 1);
    for (auto [table, first, second] :
         {std::tuple{&curve, fraction, fraction}, std::tuple{&hyetograph, time, depth}}) {
      table->append(" ").append(field_of(first)).append(" ").append(field_of(second));
      table->append("\r\n");
    }
  }
  folder.write("pluvo.dat", curve);
  folder.write("hietograma_pluvo.dat", hyetograph);
}

// The SWMM block of one pass over the storm in `folder` by `read`, or the
// reason it was not written.
template <typename Read>
std::string swmm_block_of(const support::TemporaryFolder& folder, std::size_t rows, Read read) {
  grafico::TableFile curve;
  grafico::TableFile hyetograph;
  open_tables(folder, curve, hyetograph);
  std::string problem;
  grafico::PassResults results(rows);
  const std::string target = folder.file("PLUVO_swmm.txt");
  results.swmm = std::make_unique<grafico::SwmmSink>(
      grafico::SwmmLabels{
          .hyetograph = "hietograma_pluvo.dat", .series = "PLUVO", .writer = "pluvo-grafico 1.0.0"},
      rows, target);
  EXPECT_TRUE(read(curve, hyetograph, results, problem)) << problem;
  grafico::ReplacingFile block;
  if (!results.swmm->write(grafico::swmm_totals(results.accumulator.summary()), block, problem)) {
    return problem;
  }
  if (!grafico::commit_together({&block}, problem)) return "commit: " + problem;
  return folder.read("PLUVO_swmm.txt");
}

// The SWMM lines laid out by the workers of the chunked pass and written in
// order by its writer are the block the single pass writes, line for line;
// a step off its place in a late chunk is the same reason on both routes.
// The single pass, record by record, is the web build's route.
TEST(TablePass, TheSwmmBlockIsTheSameOnEitherRoute) {
  constexpr std::size_t rows = 150001;  // 37 chunks, the last short
  for (std::size_t off : {rows, std::size_t{123457}}) {
    SCOPED_TRACE(off);
    support::TemporaryFolder folder;
    write_storm(folder, rows, off);
    const auto start = [&](grafico::PassResults& results, std::string&) {
      results.accumulator = grafico::StormAccumulator(rows);
      return true;
    };
    std::string chunked = swmm_block_of(
        folder, rows, [&](auto& curve, auto& hyetograph, auto& results, auto& problem) {
          return grafico::read_tables(curve, hyetograph, results, start, problem);
        });
    std::string single = swmm_block_of(
        folder, rows, [](auto& curve, auto& hyetograph, auto& results, auto& problem) {
          return grafico::read_tables_record_by_record(curve, hyetograph, results, problem);
        });
    // Told where they part, not whole: each is megabytes long.
    auto parted = std::mismatch(chunked.begin(), chunked.end(), single.begin(), single.end());
    EXPECT_TRUE(chunked == single)
        << "they part at byte " << (parted.first - chunked.begin()) << ": \""
        << std::string(parted.first, chunked.end()).substr(0, 80) << "\" against \""
        << std::string(parted.second, single.end()).substr(0, 80) << "\"";
    if (off == rows) {
      // After "[TIMESERIES]" and the columns' names, every row but the
      // first told, one line each.
      const std::string series = single.substr(single.find("[TIMESERIES]"));
      EXPECT_EQ(static_cast<std::size_t>(std::count(series.begin(), series.end(), '\n')),
                2 + rows - 1);
    } else {
      EXPECT_NE(single.find("a linha 123458 de 'hietograma_pluvo.dat' tem o tempo"),
                std::string::npos)
          << single;
    }
  }
}

}  // namespace
