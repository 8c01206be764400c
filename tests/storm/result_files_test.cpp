// The result files' writer, as a host of the program hears it: the rows of
// both files counted as they go, to the last.
#include "storm/result_files.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <utility>
#include <vector>

#include "storm/huff_tables.h"
#include "support/temporary_folder.h"

namespace {

std::vector<std::pair<std::size_t, std::size_t>> heard;

void hear(std::size_t written, std::size_t total) { heard.emplace_back(written, total); }

// Writes the files in a fresh folder, as the program does in its own.
void write_in_fresh_folder(const storm::HuffTables& tables, storm::RowsWritten progress,
                           support::TemporaryFolder& folder) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  storm::write_result_files(tables, progress);
  std::filesystem::current_path(before);
}

TEST(ResultFiles, ProgressCountsTheRowsOfBothFilesInBlocksToTheLast) {
  struct Case {
    double duracao, intervalo;
    std::vector<std::pair<std::size_t, std::size_t>> expected;
  };
  const Case cases[] = {
      {60, 10, {{7, 14}, {14, 14}}},
      {60, 0, {{0, 0}, {0, 0}}},  // no row: each file still said to be done
      // 150000 steps: blocks of 65536 rows in each file, then its end.
      {150000,
       1,
       {{65536, 300002},
        {131072, 300002},
        {150001, 300002},
        {150001 + 65536, 300002},
        {150001 + 131072, 300002},
        {300002, 300002}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.duracao << " / " << c.intervalo);
    heard.clear();
    const storm::HuffTables tables = storm::build_tables(c.duracao, c.intervalo, 120);
    support::TemporaryFolder folder;
    write_in_fresh_folder(tables, hear, folder);
    EXPECT_EQ(heard, c.expected);
    EXPECT_EQ(folder.read("pluvo.dat").size(), 54 * tables.rows);
    EXPECT_EQ(folder.read("hietograma_pluvo.dat").size(), 54 * tables.rows);
  }
}

TEST(ResultFiles, NoProgressToTellWritesTheSameFiles) {
  const storm::HuffTables tables = storm::build_tables(60, 7, 120);
  support::TemporaryFolder heard_folder;
  support::TemporaryFolder quiet_folder;
  write_in_fresh_folder(tables, hear, heard_folder);
  write_in_fresh_folder(tables, nullptr, quiet_folder);
  EXPECT_EQ(heard_folder.read("pluvo.dat"), quiet_folder.read("pluvo.dat"));
  EXPECT_EQ(heard_folder.read("hietograma_pluvo.dat"), quiet_folder.read("hietograma_pluvo.dat"));
}

}  // namespace
