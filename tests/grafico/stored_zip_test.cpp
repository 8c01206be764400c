#include "grafico/stored_zip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "grafico/xlsx_sink.h"

namespace {

std::uint32_t read32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  }
  return value;
}

std::uint32_t read16(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) |
         std::uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 8;
}

// The published check value of zip's CRC-32: "123456789" gives CBF43926;
// the empty text 0. A text told in two pieces gives the CRC of the whole.
TEST(StoredZip, TheCrcOfZip) {
  EXPECT_EQ(grafico::crc32_update(0, "123456789"), 0xCBF43926u);
  EXPECT_EQ(grafico::crc32_update(0, ""), 0u);
  EXPECT_EQ(grafico::crc32_update(grafico::crc32_update(0, "1234"), "56789"), 0xCBF43926u);
}

// Two entries and their directory, at the offsets the format's fixed heads
// give (30 bytes and the name before each entry's bytes, 46 and the name for
// each directory record, 22 for its end): worked by hand.
TEST(StoredZip, TheHeadsTheDirectoryAndItsEnd) {
  grafico::StoredZip zip;
  std::string archive = zip.entry("a.xml", "12345");
  ASSERT_EQ(archive.size(), 30u + 5 + 5);
  archive += zip.entry_head("b", grafico::crc32_update(0, "123456789"), 9);
  archive += "123456789";
  ASSERT_EQ(archive.size(), 40u + 30 + 1 + 9);
  std::size_t directory_at = archive.size();
  archive += zip.directory();
  ASSERT_EQ(archive.size(), directory_at + (46 + 5) + (46 + 1) + 22);

  EXPECT_EQ(read32(archive, 0), 0x04034B50u);
  EXPECT_EQ(read16(archive, 8), 0u);  // stored
  EXPECT_EQ(read32(archive, 14), grafico::crc32_update(0, "12345"));
  EXPECT_EQ(read32(archive, 18), 5u);
  EXPECT_EQ(read32(archive, 22), 5u);
  EXPECT_EQ(archive.substr(30, 5), "a.xml");
  EXPECT_EQ(read32(archive, 40), 0x04034B50u);
  EXPECT_EQ(read32(archive, 40 + 14), 0xCBF43926u);

  EXPECT_EQ(read32(archive, directory_at), 0x02014B50u);
  EXPECT_EQ(read32(archive, directory_at + 42), 0u);  // the first entry's head
  std::size_t second = directory_at + 46 + 5;
  EXPECT_EQ(read32(archive, second), 0x02014B50u);
  EXPECT_EQ(read32(archive, second + 16), 0xCBF43926u);
  EXPECT_EQ(read32(archive, second + 42), 40u);
  std::size_t end = second + 46 + 1;
  EXPECT_EQ(read32(archive, end), 0x06054B50u);
  EXPECT_EQ(read16(archive, end + 10), 2u);  // entries
  EXPECT_EQ(read32(archive, end + 12), end - directory_at);
  EXPECT_EQ(read32(archive, end + 16), directory_at);
}

// A sheet holds 1 048 576 rows, the header one of them.
TEST(StoredZip, TheWorkbookRefusesATablePastTheSheetsRows) {
  EXPECT_EQ(grafico::xlsx_rows_problem(25), "");
  EXPECT_EQ(grafico::xlsx_rows_problem(1048575), "");
  EXPECT_NE(grafico::xlsx_rows_problem(1048576).find("no máximo 1048576 linhas"),
            std::string::npos);
}

}  // namespace
