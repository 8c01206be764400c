// Output records on a file unit: layout, and the cut of old content.
#include "textio/record_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/doubles.h"
#include "support/scratch_file.h"
#include "textio/output_unit.h"
#include "textio/units.h"

namespace {

constexpr int test_unit = 20;

// A scratch file connected as a file unit.
class RecordWriter : public ::testing::Test {
 protected:
  // Runs even after a failed assertion and before file_ is destroyed, so the unit number shared by
  // the tests does not stay connected into the next one. After a test that disconnected by itself
  // this call does nothing.
  void TearDown() override { textio::disconnect_unit(test_unit, 0); }
  void connect() { textio::connect_file(test_unit, path().c_str(), path().size(), 1); }
  void disconnect() { textio::disconnect_unit(test_unit, 3); }
  // One row of the result files: two real items.
  void row(double first, double second) {
    textio::OutputUnit& out = textio::begin_record(test_unit, 2);
    textio::put_real(out, first);
    textio::put_real(out, second);
    textio::end_record(out);
  }
  const std::string& path() const { return file_.path(); }

  support::ScratchFile file_{"pluvo-records"};
};

TEST_F(RecordWriter, RecordShapes) {
  connect();
  using textio::begin_record;
  // With no items the record is the line end alone, without the leading blank that the other
  // records start with.
  textio::OutputUnit& empty = begin_record(test_unit, 2);
  textio::end_record(empty);

  textio::OutputUnit& text = begin_record(test_unit, 3);
  textio::put_text(text, "RESULTADO!");
  textio::end_record(text);

  textio::OutputUnit& mixed = begin_record(test_unit, 4);
  textio::put_text(mixed, "sao: ");
  textio::put_real(mixed, 120.0);
  textio::put_real(mixed, -0.1);
  textio::end_record(mixed);

  // Text follows text directly, but a blank stands between a text and a real in either order: ab
  // and cd join, then one separating blank and the field's own two come before 1.0.
  textio::OutputUnit& texts = begin_record(test_unit, 5);
  textio::put_text(texts, "ab");
  textio::put_text(texts, "cd");
  textio::put_real(texts, 1.0);
  textio::put_text(texts, "ef");
  textio::end_record(texts);
  textio::disconnect_unit(test_unit, 6);

  EXPECT_EQ(file_.contents(),
            "\r\n"
            " RESULTADO!\r\n"
            " sao:    120.00000000000000      -0.10000000000000001     \r\n"
            " abcd   1.0000000000000000      ef\r\n");
}

std::string blanks(std::size_t count) { return std::string(count, ' '); }

// Appended piece by piece: GCC 12 warns falsely on long operator+ chains.
std::string row_of(const std::string& first, const std::string& second) {
  // 1 blank, 25 characters, 1 blank, 25 characters and the two line-end bytes make 54.
  std::string row = " ";
  row.append(first).append(" ").append(second).append("\r\n");
  return row;
}

TEST_F(RecordWriter, EveryRowOfTwoRealsIsFiftyFourBytes) {
  struct Case {
    double first, second;
    std::string row;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Built from bits to fix the sign: the pair differs in the sign bit alone, and both must print
  // without a minus.
  const double nan_plus = support::from_bits(0x7FF8000000000000);
  const double nan_minus = support::from_bits(0xFFF8000000000000);
  const std::string infinity = blanks(17).append("Infinity");
  const std::string minus_infinity = blanks(16).append("-Infinity");
  const std::string not_a_number = blanks(22).append("NaN");
  const Case cases[] = {
      {inf, -inf, row_of(infinity, minus_infinity)},
      {nan_plus, nan_minus, row_of(not_a_number, not_a_number)},
      {std::numeric_limits<double>::max(), -std::numeric_limits<double>::denorm_min(),
       "   1.7976931348623157E+308  -4.9406564584124654E-324\r\n"},
      {-0.0, 1e16, "  -0.0000000000000000        10000000000000000.     \r\n"},
      // Values in (-1, -0.1] fill the fixed part: no blank of their own.
      {std::nextafter(-1.0, 0.0), -0.5, " -0.99999999999999989      -0.50000000000000000     \r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(support::describe(c.first) + ", " + support::describe(c.second));
    ASSERT_EQ(c.row.size(), 54u);
    // From the second case on, the file still holds the row before; the first record after a
    // connect cuts it, so the contents are one row again.
    connect();
    row(c.first, c.second);
    disconnect();
    EXPECT_EQ(file_.contents(), c.row);
    // The same record made in memory, with no unit, after text already there.
    std::string in_memory = "before";
    const double items[] = {c.first, c.second};
    textio::append_real_record(in_memory, items);
    EXPECT_EQ(in_memory, "before" + c.row);
  }
}

TEST_F(RecordWriter, AnAbsentFileExistsEmptyFromItsConnect) {
  ASSERT_FALSE(file_.exists());
  connect();
  EXPECT_TRUE(file_.exists());
  EXPECT_EQ(file_.size(), 0);
  row(1, 2);
  disconnect();
  EXPECT_EQ(file_.contents(), "   1.0000000000000000        2.0000000000000000     \r\n");
}

TEST_F(RecordWriter, FirstRecordCutsAnOlderLongerFile) {
  file_.put(std::string(10000, 'o'));
  connect();
  EXPECT_EQ(file_.size(), 10000) << "nothing is cut at connect";
  textio::OutputUnit& row = textio::begin_record(test_unit, 2);
  textio::put_real(row, 0.0);
  textio::put_real(row, 0.0);
  textio::end_record(row);
  EXPECT_EQ(file_.size(), 54) << "right after the first record only it remains";
  // These 99 records are 5346 bytes. The buffer goes out once 4096 bytes are pending at a record
  // end, here after 76 records or 4104 bytes, so the file stands at 54 + 4104 = 4158 bytes and 23
  // records wait for the disconnect.
  for (int i = 0; i < 99; ++i) {
    textio::OutputUnit& next = textio::begin_record(test_unit, 2);
    textio::put_real(next, 1.0);
    textio::put_real(next, NAN);
    textio::end_record(next);
  }
  EXPECT_LT(file_.size(), 100 * 54) << "later records wait in the holding buffer";
  EXPECT_GE(file_.size(), 4096);
  textio::disconnect_unit(test_unit, 3);
  EXPECT_EQ(file_.size(), 100 * 54);
  // No row contains the letter o, so a single one found would be left from the old content.
  EXPECT_EQ(file_.contents().find('o'), std::string::npos);
}

TEST_F(RecordWriter, ConnectWithoutRecordsKeepsTheFile) {
  file_.put("old bytes");
  connect();
  // The cut belongs to the first record, so a unit that ends without one leaves the old bytes as
  // they were.
  textio::disconnect_unit(test_unit, 2);
  EXPECT_EQ(file_.contents(), "old bytes");
  textio::disconnect_unit(test_unit, 3);  // not connected any more: nothing happens
}

TEST_F(RecordWriter, NameEndsAtBlanksAndNul) {
  std::string padded = path() + "   ";
  textio::connect_file(test_unit, padded.c_str(), padded.size(), 1);
  EXPECT_EQ(textio::find_output_unit(test_unit)->filename, path());
  textio::disconnect_unit(test_unit, 2);
  // The size passed on covers the NUL and the word after it, so the name has to end by its
  // content. The NUL is added as a one-character string because a literal holding just a NUL would
  // append nothing.
  std::string with_nul = path() + std::string(1, '\0') + "ignored";
  textio::connect_file(test_unit, with_nul.data(), with_nul.size(), 1);
  EXPECT_EQ(textio::find_output_unit(test_unit)->filename, path());
  EXPECT_TRUE(file_.exists());
}

TEST_F(RecordWriter, LargeFilesGrowInStepsOfAtLeast4096Bytes) {
  // A new file, and one with older content that the first record cuts.
  for (const std::string& old : {std::string(), std::string(20000, 'o')}) {
    SCOPED_TRACE(
        std::string("old content of ").append(std::to_string(old.size())).append(" bytes"));
    file_.put(old);
    connect();
    constexpr int rows = 300;  // 16200 bytes
    // -1 marks old content still to be cut, where the first record must reach the file at once. A
    // new file starts at 0 with nothing to cut, so its first record may wait in the buffer like
    // the others.
    long size = old.empty() ? 0 : -1;
    for (int r = 0; r < rows; ++r) {
      row(r, -r);
      const long now = file_.size();
      if (size < 0) {
        EXPECT_EQ(now, 54) << "the first record cuts the old content";
      } else if (now != size) {
        EXPECT_GE(now - size, 4096) << "after record " << r + 1;
      }
      size = now;
    }
    // Rows must still be pending here. With a write-out every 76 rows a new file has 228 rows
    // written and 72 waiting; a row count that is a multiple of 76, such as 304, would leave none
    // and fail this check.
    EXPECT_LT(size, rows * 54L);
    disconnect();
    EXPECT_EQ(file_.size(), rows * 54L);
    EXPECT_EQ(file_.contents().find('o'), std::string::npos);
  }
}

}  // namespace
