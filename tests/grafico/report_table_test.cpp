/*
 * Feeds hand-made records to a ReportTable and checks the rows it keeps, their running sums and
 * the count it leaves out. The records go in by table_of, in order, and lines_of reduces rows to
 * line numbers so that a whole head or tail compares at once.
 */
#include "grafico/report_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using grafico::ReportInterval;
using grafico::ReportRecord;
using grafico::ReportTable;

// Up to `whole` intervals the table keeps them all; beyond that, `kept` at each end.
ReportTable table_of(const std::vector<ReportRecord>& records, std::uint64_t whole = 400,
                     std::size_t kept = 200) {
  ReportTable table(whole, kept);
  for (const ReportRecord& record : records) table.add(record);
  return table;
}

std::vector<std::uint64_t> lines_of(const std::vector<ReportInterval>& intervals) {
  std::vector<std::uint64_t> lines;
  for (const ReportInterval& interval : intervals) lines.push_back(interval.line);
  return lines;
}

TEST(ReportTable, OneRowPerIntervalWithItsRunningSum) {
  // The record at minute 0 only opens the first interval: three records, two rows.
  ReportTable table = table_of({{0, 0, 0, 0}, {0.5, 0.25, 5, 1.5}, {1, 1, 10, 4.5}});
  ASSERT_EQ(table.intervals(), 2u);
  std::vector<ReportInterval> rows = table.head();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].start, 0);
  EXPECT_EQ(rows[0].end, 5);
  EXPECT_EQ(rows[0].cumulative, 1.5);
  EXPECT_EQ(rows[0].intensity(), 18);  // 1.5 mm in 5 min
  EXPECT_EQ(rows[1].start, 5);
  EXPECT_EQ(rows[1].cumulative, 6);
  EXPECT_EQ(table.total_depth(), 6);
  EXPECT_TRUE(table.tail().empty());
  EXPECT_EQ(table.left_out(), 0u);
}

// Up to the limit every interval; past it the first and the last, the count
// of the others, and the sum of them all.
TEST(ReportTable, ALongTableKeepsItsEnds) {
  struct Case {
    int intervals;
    std::vector<std::uint64_t> head;
    std::vector<std::uint64_t> tail;
    std::uint64_t left_out;
  };
  const Case cases[] = {
      {6, {2, 3, 4, 5, 6, 7}, {}, 0},
      {7, {2, 3}, {7, 8}, 3},
      {10, {2, 3}, {10, 11}, 6},
      {1001, {2, 3}, {1001, 1002}, 997},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.intervals);
    std::vector<ReportRecord> records;
    // A depth of 1 after the opening record makes the total equal the interval count.
    for (int line = 0; line <= c.intervals; ++line) {
      records.push_back({0, 0, line * 1.0, line == 0 ? 0.0 : 1.0});
    }
    ReportTable table = table_of(records, 6, 2);
    EXPECT_EQ(lines_of(table.head()), c.head);
    EXPECT_EQ(lines_of(table.tail()), c.tail);
    EXPECT_EQ(table.left_out(), c.left_out);
    EXPECT_EQ(table.total_depth(), c.intervals);
    // An empty tail has no back() to read.
    if (!c.tail.empty()) {
      // The last running sum includes the intervals left out.
      EXPECT_EQ(table.tail().back().cumulative, c.intervals);
    }
  }
}

}  // namespace
