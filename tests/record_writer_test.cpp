// Output records on a file unit: layout, and the cut of old content.
#include "textio/record_writer.h"
#include "textio/output_unit.h"
#include "textio/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The tests of this fixture all connect this one unit, so a connection left over from one of them
// would reach into the next.
constexpr int test_unit = 20;

class RecordWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random number keeps test processes that run at the same time from sharing a file.
    path_ = (fs::temp_directory_path() / ("pluvo-records-" + std::to_string(std::random_device{}()))).string();
    fs::remove(path_);
  }
  void TearDown() override {
    // The unit lets go of the file before it is removed, since Windows does not normally delete a
    // file that is still open.
    textio::disconnect_unit(test_unit, 0);
    fs::remove(path_);
  }
  void connect() { textio::connect_file(test_unit, path_.c_str(), path_.size(), 1); }
  // Gives the bytes that have reached the file; records the unit still holds in its buffer are
  // missing until they are written out.
  std::string contents() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // Read through a handle of its own: a directory entry may lag behind an
  // open file's size on Windows.
  long size() const { return static_cast<long>(contents().size()); }
  // The stream is a temporary, closed at the end of the statement, so the old bytes are in the
  // file before a unit connects to it.
  void put(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }

  std::string path_;
};

TEST_F(RecordWriter, RecordShapes) {
  connect();
  using textio::begin_record;
  textio::OutputUnit& empty = begin_record(test_unit, 2);
  textio::end_record(empty);

  textio::OutputUnit& text = begin_record(test_unit, 3);
  textio::put_text(text, "RESULTADO!");
  textio::end_record(text);

  // A text that opens a record or follows a number has one blank before it. A real fills 26
  // columns: 120.0 is three blanks, 18 characters and five blanks, and the longer
  // -0.10000000000000001 is one blank, 20 characters and five blanks.
  textio::OutputUnit& mixed = begin_record(test_unit, 4);
  textio::put_text(mixed, "sao: ");
  textio::put_real(mixed, 120.0);
  textio::put_real(mixed, -0.1);
  textio::end_record(mixed);

  // Neighbouring texts are joined without a blank, as in abcd.
  textio::OutputUnit& texts = begin_record(test_unit, 5);
  textio::put_text(texts, "ab");
  textio::put_text(texts, "cd");
  textio::put_real(texts, 1.0);
  textio::put_text(texts, "ef");
  textio::end_record(texts);
  textio::disconnect_unit(test_unit, 6);

  EXPECT_EQ(contents(),
            "\r\n"
            " RESULTADO!\r\n"
            " sao:    120.00000000000000      -0.10000000000000001     \r\n"
            " abcd   1.0000000000000000      ef\r\n");
}

TEST_F(RecordWriter, FirstRecordCutsAnOlderLongerFile) {
  put(std::string(10000, 'o'));
  connect();
  EXPECT_EQ(size(), 10000) << "nothing is cut at connect";
  textio::OutputUnit& row = textio::begin_record(test_unit, 2);
  textio::put_real(row, 0.0);
  textio::put_real(row, 0.0);
  textio::end_record(row);
  // Two reals of 26 columns and the two bytes of the line end: 2 x 26 + 2 = 54.
  EXPECT_EQ(size(), 54) << "right after the first record only it remains";
  for (int i = 0; i < 99; ++i) {
    textio::OutputUnit& next = textio::begin_record(test_unit, 2);
    textio::put_real(next, 1.0);
    textio::put_real(next, NAN);
    textio::end_record(next);
  }
  // All hundred rows make 5400 bytes, so a size from 4096 to 5399 means that some were written out
  // and the rest are still held.
  EXPECT_LT(size(), 100 * 54) << "later records wait in the holding buffer";
  EXPECT_GE(size(), 4096);
  textio::disconnect_unit(test_unit, 3);
  EXPECT_EQ(size(), 100 * 54);
  EXPECT_EQ(contents().find('o'), std::string::npos);
}

TEST_F(RecordWriter, ConnectWithoutRecordsKeepsTheFile) {
  put("old bytes");
  connect();
  textio::disconnect_unit(test_unit, 2);
  EXPECT_EQ(contents(), "old bytes");
  textio::disconnect_unit(test_unit, 3);  // not connected any more: nothing happens
}

TEST_F(RecordWriter, NameEndsAtBlanksAndNul) {
  std::string padded = path_ + "   ";
  textio::connect_file(test_unit, padded.c_str(), padded.size(), 1);
  EXPECT_EQ(textio::find_output_unit(test_unit)->filename, path_);
  textio::disconnect_unit(test_unit, 2);
  // The NUL is added as a string of its own because a literal converted to std::string stops at
  // its first NUL. The length passed on covers the bytes after it.
  std::string with_nul = path_ + std::string(1, '\0') + "ignored";
  textio::connect_file(test_unit, with_nul.data(), with_nul.size(), 1);
  EXPECT_EQ(textio::find_output_unit(test_unit)->filename, path_);
  // No record was written and no file put there beforehand, so connecting and disconnecting are
  // enough to create it.
  EXPECT_TRUE(fs::exists(path_));
}

}  // namespace
