// Edge cases of the reader, the writer, the tables and the result files that
// the suites of each unit do not hold, one row a case.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "storm/huff_tables.h"
#include "support/byte_source.h"
#include "textio/list_reader.h"
#include "textio/record_writer.h"
#include "textio/output_unit.h"
#include "textio/units.h"

namespace {

namespace fs = std::filesystem;

const double inf = std::numeric_limits<double>::infinity();
const double nan_plus = std::bit_cast<double>(std::uint64_t{0x7FF8000000000000});
const double nan_minus = std::bit_cast<double>(std::uint64_t{0xFFF8000000000000});

std::string describe(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a (bits %016llx)", value,
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
  return text;
}

// ---- Reader -----------------------------------------------------------------

constexpr double unchanged = -1000.25;

// One statement of real items ('r') or one integer item ('i').
std::vector<double> read_statement(const std::string& shape, const std::string& input) {
  support::ByteSource source(reinterpret_cast<const std::uint8_t*>(input.data()), input.size(),
                             std::numeric_limits<std::size_t>::max());
  textio::ListReader reader(source, 5, "stdin");
  std::vector<double> reals(shape.size(), unchanged);
  std::int32_t integer = -1000;
  reader.begin_read(42);
  for (std::size_t i = 0; i < shape.size(); ++i) {
    if (shape[i] == 'i') {
      reader.read_integer(integer);
      reals[i] = integer;
    } else {
      reader.read_real(reals[i]);
    }
  }
  reader.end_read();
  return reals;
}

struct ReaderValueCase {
  const char* shape;
  const char* input;
  std::vector<double> expected;
};

TEST(ConformanceReader, Values) {
  const ReaderValueCase cases[] = {
      // A repeat count before a word: the word takes the supplied plus sign.
      {"rr", "2*inf\n", {inf, inf}},
      {"rrr", "2*nan(q) 1\n", {nan_plus, nan_plus, 1}},
      // A sign before the words, in any case.
      {"r", "-nan(x)\n", {nan_minus}},
      {"r", "+Inf\n", {inf}},
      {"r", "-InFiNiTy\n", {-inf}},
      // A repeated null value ended by a tab.
      {"rr", "2*\t\n", {unchanged, unchanged}},
      // An exponent letter followed by a signed exponent of many digits.
      {"r", "1q-0000000000000000000000000001\n", {0.1}},
  };
  for (const ReaderValueCase& c : cases) {
    SCOPED_TRACE(std::string(c.shape).append(" \"").append(c.input).append("\""));
    const std::vector<double> got = read_statement(c.shape, c.input);
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(got[i]), std::bit_cast<std::uint64_t>(c.expected[i]))
          << "item " << i + 1 << ": " << describe(got[i]);
    }
  }
}

struct ReaderFailureCase {
  const char* shape;
  const char* input;
  const char* message;
};

std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::strchr("\\^$.|?*+()[]{}", c) != nullptr) out += '\\';
    out += c;
  }
  return out;
}

TEST(ConformanceReaderDeathTest, Failures) {
  const ReaderFailureCase cases[] = {
      // A sign after the digits of an integer.
      {"i", "5-3\n", "Bad integer for item 1 in list input"},
      {"i", "5+\n", "Bad integer for item 1 in list input"},
      // A sign with no digit after it, ended by the line.
      {"i", "+\n", "Bad integer for item 1 in list input"},
      {"r", "+\n", "Bad real number in item 1 of list input"},
      {"r", "3*+\n", "Bad real number in item 1 of list input"},
      {"r", "1e+\n", "Bad real number in item 1 of list input"},
      // Inside the parentheses of a NaN a semicolon is no text.
      {"r", "nan(a;b)\n", "Bad real number in item 1 of list input"},
      // A repeated null value before a semicolon.
      {"r", "3*;\n", "Semicolon not allowed as separator with DECIMAL='point'"},
      {"rrrr", "1 2 2*;\n", "Semicolon not allowed as separator with DECIMAL='point'"},
  };
  for (const ReaderFailureCase& c : cases) {
    SCOPED_TRACE(std::string(c.shape).append(" \"").append(c.input).append("\""));
    EXPECT_EXIT(read_statement(c.shape, c.input), ::testing::ExitedWithCode(2),
                escaped(std::string("At line 42 of file pluvo (unit = 5, file = 'stdin')\n"
                                    "Runtime error: ")
                            .append(c.message)
                            .append("\n")));
  }
}

// ---- Writer -----------------------------------------------------------------

constexpr int conformance_unit = 21;

// A scratch file connected as a file unit.
class ScratchUnit {
 public:
  ScratchUnit() {
    path_ = (fs::temp_directory_path() /
             std::string("pluvo-conformance-").append(std::to_string(std::random_device()())))
                .string();
    fs::remove(path_);
  }
  ~ScratchUnit() {
    textio::disconnect_unit(conformance_unit, 0);
    fs::remove(path_);
  }
  void connect() { textio::connect_file(conformance_unit, path_.c_str(), path_.size(), 1); }
  void row(double first, double second) {
    textio::OutputUnit& out = textio::begin_record(conformance_unit, 2);
    textio::put_real(out, first);
    textio::put_real(out, second);
    textio::end_record(out);
  }
  void disconnect() { textio::disconnect_unit(conformance_unit, 3); }
  void put(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }
  std::string contents() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  bool exists() const { return fs::exists(path_); }
  long size() const { return static_cast<long>(fs::file_size(path_)); }

 private:
  std::string path_;
};

std::string blanks(std::size_t count) { return std::string(count, ' '); }

// Appended piece by piece: GCC 12 warns falsely on long operator+ chains.
std::string row_of(const std::string& first, const std::string& second) {
  std::string row = " ";
  row.append(first).append(" ").append(second).append("\r\n");
  return row;
}

TEST(ConformanceWriter, EveryRowIsFiftyFourBytes) {
  struct Case {
    double first, second;
    std::string row;
  };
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
      {std::nextafter(-1.0, 0.0), -0.5,
       " -0.99999999999999989      -0.50000000000000000     \r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.first) + ", " + describe(c.second));
    ASSERT_EQ(c.row.size(), 54u);
    ScratchUnit file;
    file.connect();
    file.row(c.first, c.second);
    file.disconnect();
    EXPECT_EQ(file.contents(), c.row);
  }
}

// ---- Tables -----------------------------------------------------------------

TEST(ConformanceTables, StormsThatAreNoWholeNumberOfSteps) {
  // The rounded step count ends the tables before or after the storm, and no
  // correction is made: the depths add up to more or less than the total.
  struct Case {
    double duracao, intervalo;
    std::size_t rows;
    double last_time;
    double last_curve;  // to four decimals
    bool depths_above_total;
  };
  const Case cases[] = {
      {60, 7, 10, 63.0 / 60, 1.025, true},
      {60, 11, 6, 55.0 / 60, 0.9383, false},
  };
  const double total = 120;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.duracao).append(" / ").append(std::to_string(c.intervalo)));
    storm::HuffTables tables = storm::build_tables(c.duracao, c.intervalo, total);
    ASSERT_EQ(tables.rows, c.rows);
    EXPECT_EQ(tables.hufa[c.rows - 1].time, c.last_time);
    EXPECT_NEAR(tables.hufa[c.rows - 1].depth, c.last_curve, 5e-5);
    EXPECT_EQ(tables.iet[c.rows - 1].time, c.duracao * c.last_time);
    double depths = 0;
    for (std::size_t r = 0; r < tables.rows; ++r) depths += tables.iet[r].depth;
    EXPECT_EQ(depths > total, c.depths_above_total) << depths;
    EXPECT_NEAR(depths, total * c.last_curve, 0.01);
  }
}

// ---- Files ------------------------------------------------------------------

TEST(ConformanceFiles, AnAbsentFileExistsEmptyFromItsConnect) {
  ScratchUnit file;
  ASSERT_FALSE(file.exists());
  file.connect();
  EXPECT_TRUE(file.exists());
  EXPECT_EQ(file.size(), 0);
  file.row(1, 2);
  file.disconnect();
  EXPECT_EQ(file.contents(),
            "   1.0000000000000000        2.0000000000000000     \r\n");
}

TEST(ConformanceFiles, LargeFilesGrowInStepsOfAtLeast4096Bytes) {
  // A new file, and one with older content that the first record cuts.
  for (const std::string& old : {std::string(), std::string(20000, 'o')}) {
    SCOPED_TRACE(std::string("old content of ").append(std::to_string(old.size())).append(" bytes"));
    ScratchUnit file;
    file.put(old);
    file.connect();
    constexpr int rows = 300;  // 16200 bytes
    long size = old.empty() ? 0 : -1;
    for (int r = 0; r < rows; ++r) {
      file.row(r, -r);
      const long now = file.size();
      if (size < 0) {
        EXPECT_EQ(now, 54) << "the first record cuts the old content";
      } else if (now != size) {
        EXPECT_GE(now - size, 4096) << "after record " << r + 1;
      }
      size = now;
    }
    EXPECT_LT(size, rows * 54L);
    file.disconnect();
    EXPECT_EQ(file.size(), rows * 54L);
    EXPECT_EQ(file.contents().find('o'), std::string::npos);
  }
}

}  // namespace
