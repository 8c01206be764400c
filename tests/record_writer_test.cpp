// Output records on a file unit: layout, and the cut of old content.
#include "textio/record_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/scratch_file.h"

namespace {

constexpr int test_unit = 20;

// A scratch file connected as a file unit.
class RecordWriter : public ::testing::Test {
 protected:
  void TearDown() override { textio::disconnect_unit(test_unit, 0); }
  void connect() { textio::connect_file(test_unit, path().c_str(), path().size(), 1); }
  const std::string& path() const { return file_.path(); }

  support::ScratchFile file_{"pluvo-records"};
};

TEST_F(RecordWriter, RecordShapes) {
  connect();
  using textio::st_write;
  textio::OutputUnit& empty = st_write(test_unit, 2);
  textio::st_write_done(empty);

  textio::OutputUnit& text = st_write(test_unit, 3);
  textio::transfer_character_write(text, "RESULTADO!");
  textio::st_write_done(text);

  textio::OutputUnit& mixed = st_write(test_unit, 4);
  textio::transfer_character_write(mixed, "sao: ");
  textio::transfer_real_write(mixed, 120.0);
  textio::transfer_real_write(mixed, -0.1);
  textio::st_write_done(mixed);

  textio::OutputUnit& texts = st_write(test_unit, 5);
  textio::transfer_character_write(texts, "ab");
  textio::transfer_character_write(texts, "cd");
  textio::transfer_real_write(texts, 1.0);
  textio::transfer_character_write(texts, "ef");
  textio::st_write_done(texts);
  textio::disconnect_unit(test_unit, 6);

  EXPECT_EQ(file_.contents(),
            "\r\n"
            " RESULTADO!\r\n"
            " sao:    120.00000000000000      -0.10000000000000001     \r\n"
            " abcd   1.0000000000000000      ef\r\n");
}

TEST_F(RecordWriter, FirstRecordCutsAnOlderLongerFile) {
  file_.put(std::string(10000, 'o'));
  connect();
  EXPECT_EQ(file_.size(), 10000) << "nothing is cut at connect";
  textio::OutputUnit& row = textio::st_write(test_unit, 2);
  textio::transfer_real_write(row, 0.0);
  textio::transfer_real_write(row, 0.0);
  textio::st_write_done(row);
  EXPECT_EQ(file_.size(), 54) << "right after the first record only it remains";
  for (int i = 0; i < 99; ++i) {
    textio::OutputUnit& next = textio::st_write(test_unit, 2);
    textio::transfer_real_write(next, 1.0);
    textio::transfer_real_write(next, NAN);
    textio::st_write_done(next);
  }
  EXPECT_LT(file_.size(), 100 * 54) << "later records wait in the holding buffer";
  EXPECT_GE(file_.size(), 4096);
  textio::disconnect_unit(test_unit, 3);
  EXPECT_EQ(file_.size(), 100 * 54);
  EXPECT_EQ(file_.contents().find('o'), std::string::npos);
}

TEST_F(RecordWriter, ConnectWithoutRecordsKeepsTheFile) {
  file_.put("old bytes");
  connect();
  textio::disconnect_unit(test_unit, 2);
  EXPECT_EQ(file_.contents(), "old bytes");
  textio::disconnect_unit(test_unit, 3);  // not connected any more: nothing happens
}

TEST_F(RecordWriter, NameEndsAtBlanksAndNul) {
  std::string padded = path() + "   ";
  textio::connect_file(test_unit, padded.c_str(), padded.size(), 1);
  EXPECT_EQ(textio::find_output_unit(test_unit)->filename, path());
  textio::disconnect_unit(test_unit, 2);
  std::string with_nul = path() + std::string(1, '\0') + "ignored";
  textio::connect_file(test_unit, with_nul.data(), with_nul.size(), 1);
  EXPECT_EQ(textio::find_output_unit(test_unit)->filename, path());
  EXPECT_TRUE(file_.exists());
}

}  // namespace
