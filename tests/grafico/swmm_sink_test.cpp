// The SWMM block told by the one pass, row by row before the totals are
// known, against the block made from the whole table: the same text, or the
// same reason it cannot be told.
#include "grafico/swmm_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "grafico/commit.h"
#include "grafico/storm_summary.h"
#include "grafico/swmm_block.h"
#include "grafico/swmm_storm.h"
#include "support/temporary_folder.h"

namespace {

const grafico::SwmmLabels labels{
    .hyetograph = "hietograma_pluvo.dat", .series = "PLUVO", .writer = "pluvo-grafico 1.0.0"};

grafico::StormSummary summary_of(const std::vector<grafico::Row>& rows) {
  grafico::StormAccumulator accumulator(rows.size());
  double cumulative = 0;
  for (const grafico::Row& row : rows) {
    cumulative += row.second;
    accumulator.add({row.first / 10, cumulative / 3}, row);
  }
  return accumulator.summary();
}

// The block from the whole table, or the reason it cannot be told.
std::string told_whole(const std::vector<grafico::Row>& rows) {
  grafico::SwmmBlock block;
  std::string problem;
  if (!block.add(labels, rows, grafico::swmm_totals(summary_of(rows)), problem)) return problem;
  return block.text();
}

// The sink's block, once its rows are in, put in place.
std::string written(grafico::SwmmSink& sink, const std::vector<grafico::Row>& rows,
                    const support::TemporaryFolder& folder) {
  grafico::ReplacingFile block;
  std::string problem;
  if (!sink.write(grafico::swmm_totals(summary_of(rows)), block, problem)) return problem;
  if (!grafico::commit_together({&block}, problem)) return "commit: " + problem;
  return folder.read("PLUVO_swmm.txt");
}

// The same through the sink, the block put in place.
std::string told_by_the_pass(const std::vector<grafico::Row>& rows) {
  support::TemporaryFolder folder;
  std::string target = folder.file("PLUVO_swmm.txt");
  grafico::SwmmSink sink(labels, rows.size(), target);
  for (const grafico::Row& row : rows) sink.add(row);
  return written(sink, rows, folder);
}

// The same with the lines laid out apart from the adding, as the chunked
// pass lays them out: the rows added `chunk` at a time, each chunk's lines
// laid out once it was checked, while the sink tells the series.
std::string told_in_chunks(const std::vector<grafico::Row>& rows, std::size_t chunk) {
  support::TemporaryFolder folder;
  std::string target = folder.file("PLUVO_swmm.txt");
  grafico::SwmmSink sink(labels, rows.size(), target);
  for (std::size_t first = 0; first < rows.size(); first += chunk) {
    std::size_t count = std::min(chunk, rows.size() - first);
    for (std::size_t i = first; i < first + count; ++i) sink.check(rows[i]);
    if (!sink.telling()) continue;
    std::string lines;
    sink.lay_out(rows.data() + first, first, count, lines);
    sink.write_lines(lines);
  }
  return written(sink, rows, folder);
}

struct SinkCase {
  const char* what;
  std::vector<grafico::Row> rows;
};

const SinkCase sink_cases[] = {
    {"a storm", {{0, 0}, {5, 1.25}, {10, 0.5}, {15, 0.25}}},
    {"an interval of seconds", {{0, 0}, {0.75, 1}, {1.5, 2}}},
    {"the starting row alone", {{0, 0}}},
    {"a start that is not time 0", {{1, 0}, {6, 1}, {11, 1}}},
    {"steps that vary", {{0, 0}, {5, 1}, {11, 1}}},
    {"a value that is not finite", {{0, 0}, {5, 1}, {10, std::nan("")}}},
    {"an interval not of whole seconds", {{0, 0}, {0.001, 1}}},
    {"a first time that is not a number", {{std::nan(""), 0}, {5, 1}}},
    {"a longer storm",
     {{0, 0}, {5, 1.25}, {10, 0.5}, {15, 0.25}, {20, 3}, {25, 0}, {30, 1e-7}, {35, 12.5}}},
    {"a longer storm whose steps vary late",
     {{0, 0}, {5, 1.25}, {10, 0.5}, {15, 0.25}, {20, 3}, {26, 0}, {30, 1e-7}, {35, 12.5}}},
};

TEST(SwmmSink, TellsWhatTheWholeTableTells) {
  for (const SinkCase& c : sink_cases) {
    SCOPED_TRACE(c.what);
    std::string expected = told_whole(c.rows);
    EXPECT_EQ(told_by_the_pass(c.rows), expected);
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{8}}) {
      SCOPED_TRACE(chunk);
      EXPECT_EQ(told_in_chunks(c.rows, chunk), expected);
    }
  }
  // The storm's block is a block, not one of the reasons.
  EXPECT_EQ(told_by_the_pass(sink_cases[0].rows).rfind(";;", 0), 0u);
}

}  // namespace
