// The SWMM block of the built programs: its place and name, its series read
// back against the table, and the tables it refuses with nothing replaced.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "grafico_test/program_runner.h"
#include "support/doubles.h"
#include "support/words.h"

namespace {

using grafico_test::Folder;
using grafico_test::record;
using support::bits_of;
using support::describe;

// The name the block gets when no --nome is given; the same constant serves to check that it is
// absent or untouched.
constexpr const char* block_name = "hietograma_pluvo_swmm.txt";

// Splits at CR LF pairs and drops them. "a\r\n\r\nb\r\n" gives "a", "" and "b", with `at` ending
// at 8, the size of the text. A lone LF stays inside its line, so it shows up as a wrong line
// further on.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(text.substr(at, end - at));
  }
  EXPECT_EQ(at, text.size()) << "a last line without CR LF";
  return lines;
}

// from_chars leaves `value` alone when it fails, so unreadable text comes back as NaN besides
// being reported. The whole text must be consumed: "1.5x" fails even though 1.5 was read.
double number(const std::string& text) {
  double value = std::numeric_limits<double>::quiet_NaN();
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
  return value;
}

// The depths of hietograma_pluvo.dat, by position.
std::vector<double> table_depths(const std::string& table) {
  std::vector<double> depths;
  // A record is 54 bytes, 52 of fields and two of line end, so rows are found by position. A tail
  // shorter than a record is not read.
  for (std::size_t at = 0; at + 54 <= table.size(); at += 54) {
    // Blanks before the number, and after it in the fixed form.
    std::vector<std::string> fields = support::words_of(table.substr(at, 52));
    EXPECT_EQ(fields.size(), 2u);
    // at() throws if the second field is missing, since the expectation above reports a wrong
    // count but does not stop.
    depths.push_back(number(fields.at(1)));
  }
  return depths;
}

// The series lines of a block: name, time, value.
std::vector<std::vector<std::string>> series_of(const std::string& block) {
  std::vector<std::vector<std::string>> series;
  bool in_series = false;
  for (const std::string& line : lines_of(block)) {
    // Any section header sets the flag anew, so the series ends where the next section starts.
    if (line.rfind("[", 0) == 0) in_series = line == "[TIMESERIES]";
    if (in_series && !line.empty() && line[0] != '[' && line.rfind(";;", 0) != 0) {
      series.push_back(support::words_of(line));
    }
  }
  return series;
}

// Works out the expected time apart from the program's own code. 150 with seconds gives "0:02:30";
// 3600 without gives "1:00". Without seconds the remainder is dropped, so that form suits whole
// minutes only. Hours are not wrapped at 24.
std::string minutes_text(std::int64_t seconds, bool with_seconds) {
  char text[32];
  if (with_seconds) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60));
  }
  return text;
}

// `step_seconds` is the interval typed in `answers`, in seconds, and must be kept in step with it;
// `gage_line` is the whole line expected, column blanks included.
struct StormCase {
  const char* what;
  const char* answers;
  std::int64_t step_seconds;
  const char* gage_line;
};

// The interval decides the form: 2.5 minutes are 150 seconds, no whole number of minutes, so the
// gage is named in seconds and its interval written H:MM:SS. The others divide by 60 and keep
// H:MM.
const StormCase storm_cases[] = {
    {"Tubarão, 25 years, 120 in steps of 5", "1\n25\n120\n5\n0\n", 300,
     "PLUVO_5min      VOLUME   0:05       1.0  TIMESERIES PLUVO"},
    {"Florianópolis, 100 years, 1440 in steps of 1", "2\n100\n1440\n1\n0\n", 60,
     "PLUVO_1min      VOLUME   0:01       1.0  TIMESERIES PLUVO"},
    {"60 in steps of 7", "0\n120 0 0 0\n10\n60\n7\n0\n", 420,
     "PLUVO_7min      VOLUME   0:07       1.0  TIMESERIES PLUVO"},
    {"60 in steps of 2.5", "0\n120 0 0 0\n10\n60\n2.5\n0\n", 150,
     "PLUVO_150s      VOLUME   0:02:30    1.0  TIMESERIES PLUVO"},
    {"one interval", "0\n120 0 0 0\n10\n60\n60\n0\n", 3600,
     "PLUVO_60min     VOLUME   1:00       1.0  TIMESERIES PLUVO"},
};

// Each row at the start of its interval, counted from its index, with the
// very depth of the table; the first row left out.
TEST(SwmmOutput, TheSeriesIsTheTableOneIntervalEarlier) {
  for (const StormCase& c : storm_cases) {
    SCOPED_TRACE(c.what);
    Folder folder;
    // pluvo has to run first, in the same folder: it leaves the tables that the plotting program
    // reads.
    ASSERT_EQ(grafico_test::run_pluvo(folder, c.answers).status, 0);
    grafico_test::Result result = grafico_test::run_grafico(folder, {"--swmm"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string block = folder.read(block_name);
    EXPECT_NE(block.find("\r\n[RAINGAGES]\r\n"), std::string::npos);
    // A table that does not end at its duration says so in the block too.
    const std::string warned = "pluvo-grafico: aviso: ";
    if (result.err.rfind(warned, 0) == 0) {
      // Takes off the prefix and the final newline, leaving the bare sentence that the block must
      // repeat as a comment line.
      std::string note = result.err.substr(warned.size(), result.err.size() - warned.size() - 1);
      EXPECT_NE(block.find("\r\n;; Aviso: " + note + "\r\n"), std::string::npos) << block;
    } else {
      EXPECT_EQ(result.err, "");
      EXPECT_EQ(block.find("Aviso"), std::string::npos) << block;
    }
    // Only this storm misses its duration: 60 / 7 is 8.57, rounded to 9 steps, so the table ends
    // at 63 minutes. In the other cases the interval divides the duration exactly.
    EXPECT_EQ(result.err.empty(), std::string(c.what) != "60 in steps of 7") << result.err;
    EXPECT_NE(block.find("\r\n" + std::string(c.gage_line) + "\r\n"), std::string::npos) << block;
    std::vector<double> depths = table_depths(folder.read("hietograma_pluvo.dat"));
    auto series = series_of(block);
    // The table's first row is the start of the storm and has no interval before it. This must
    // stop the test on a mismatch, because depths[i + 1] is read below for each entry.
    ASSERT_EQ(series.size() + 1, depths.size());
    bool with_seconds = c.step_seconds % 60 != 0;
    for (std::size_t i = 0; i < series.size(); ++i) {
      // The trace shows the table row counted from one: entry 0 comes from row 2.
      SCOPED_TRACE(i + 2);
      ASSERT_EQ(series[i].size(), 3u);
      EXPECT_EQ(series[i][0], "PLUVO");
      // With steps of 5, entry 0 is at 0:00 although its table row says 5 minutes, and entry 1 is
      // at 0:05. Multiplying the index in whole seconds gathers no rounding error along the
      // series.
      EXPECT_EQ(series[i][1],
                minutes_text(static_cast<std::int64_t>(i) * c.step_seconds, with_seconds));
      // Comparing bits allows no rounding at all and tells 0 from -0, which == would not.
      EXPECT_EQ(bits_of(number(series[i][2])), bits_of(depths[i + 1])) << describe(depths[i + 1]);
    }
  }
}

// The text after `before` up to `after`, or "" when either is missing.
std::string between(const std::string& text, const std::string& before, const std::string& after) {
  std::size_t start = text.find(before);
  if (start == std::string::npos) return "";
  start += before.size();
  std::size_t end = text.find(after, start);
  return end == std::string::npos ? "" : text.substr(start, end - start);
}

// The console prints the design depth with 17 digits; the SWMM block's
// head and the report's digits state that very double.
// The expected value is the console's own text (pluvo, another program than
// the one under test). Each of these storms once had its block state
// another double than the console's: a depth recovered from the tables by
// their sum over the last fraction.
TEST(SwmmOutput, TheBlockAndTheReportStateTheConsolesDesignDepth) {
  const char* const storms[] = {"1\n10\n60\n5\n0\n", "1\n25\n120\n5\n0\n", "2\n10\n1440\n1\n0\n",
                                grafico_test::worked_answers};
  for (const char* answers : storms) {
    SCOPED_TRACE(answers);
    Folder folder;
    grafico_test::Result pluvo = grafico_test::run_pluvo(folder, answers);
    ASSERT_EQ(pluvo.status, 0) << pluvo.err;
    // "... sao:    <intensity>        <depth>     "
    std::vector<std::string> printed = support::words_of(between(pluvo.out, "sao:", "\n"));
    ASSERT_EQ(printed.size(), 2u) << pluvo.out;
    const std::string& depth_text = printed[1];
    grafico_test::Result grafico = grafico_test::run_grafico(folder, {"--swmm", "--relatorio"});
    ASSERT_EQ(grafico.status, 0) << grafico.err;

    std::string head = between(folder.read(block_name), "precipitação de projeto ", " mm");
    EXPECT_EQ(bits_of(number(head)), bits_of(number(depth_text)))
        << head << " against the console's " << depth_text;
    std::string report = folder.read("hietograma_pluvo.html");
    std::string shown = between(report, "Precipitação de projeto: <strong>", "</span>");
    EXPECT_NE(shown.find("<span class=\"digitos\">(" + depth_text + ")"), std::string::npos)
        << shown;
  }
}

TEST(SwmmOutput, BesideTheFigureUnderTheNameItsGageAndSeriesTake) {
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder).status, 0);
  std::filesystem::create_directory(folder.file("saida"));
  grafico_test::Result result =
      grafico_test::run_grafico(folder, {"--swmm", "--nome=T10", "-o", "saida"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(folder.exists("saida/T10.svg"));
  std::string block = folder.read("saida/T10_swmm.txt");
  // It names the program that wrote it (1.0.0, the project's version).
  EXPECT_EQ(block.rfind(";; Chuva de projeto do pluvo para o SWMM (pluvo-grafico 1.0.0)\r\n", 0),
            0u)
      << block;
  EXPECT_NE(block.find("\r\nT10_10min       VOLUME   0:10       1.0  TIMESERIES T10\r\n"),
            std::string::npos)
      << block;
  EXPECT_NE(block.find("\r\nT10             0:50      "), std::string::npos) << block;

  // A name SWMM would split is made one token, and said.
  result = grafico_test::run_grafico(folder, {"--swmm", "--nome=TR 10; Tubarão"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err,
            "pluvo-grafico: aviso: o nome 'TR 10; Tubarão' não serve ao SWMM; o bloco do SWMM usa "
            "'TR_10__Tubarão'\n");
  EXPECT_NE(folder.read("TR 10; Tubarão_swmm.txt").find("\r\nTR_10__Tubarão_10min  VOLUME"),
            std::string::npos);
}

// Asking for another extra output, the spreadsheet, must not bring the block along.
TEST(SwmmOutput, OnlyOnRequest) {
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder).status, 0);
  ASSERT_EQ(grafico_test::run_grafico(folder, {"--csv"}).status, 0);
  EXPECT_FALSE(folder.exists(block_name));
}

// Tables the block cannot tell: exit status 1, one line, and the outputs of
// the run before left as they were, the figure and the spreadsheet too.
struct RefusedCase {
  const char* what;
  const char* answers;  // of pluvo, or empty for the hand-made tables
  std::string message;
  std::string curve = "";
  std::string hyetograph = "";
};

const std::string three_rows_curve = record(0, 0) + record(0.5, 0.5) + record(1, 1);

const RefusedCase refused_cases[] = {
    {"steps of a third of a second", "0\n120 0 0 0\n10\n1\n0.0055555\n0\n",
     "pluvo-grafico: o intervalo de 0.0055555 min não é um número inteiro de segundos, e o SWMM "
     "só recebe intervalos em H:MM:SS: o bloco do SWMM não foi gravado (use um intervalo em "
     "segundos inteiros)\n"},
    {"a step longer than the storm", "0\n120 0 0 0\n10\n60\n150\n0\n",
     "pluvo-grafico: o hietograma 'hietograma_pluvo.dat' não tem nenhum intervalo, só a linha do "
     "início: não há chuva para o SWMM\n"},
    {"NaN coefficients", "0\nnan 0 0 0\n10\n60\n10\n0\n",
     "pluvo-grafico: a linha 2 de 'hietograma_pluvo.dat' tem um valor que não é um número finito "
     "(NaN): o SWMM não o lê, e o bloco do SWMM não foi gravado\n"},
    {"steps that vary", "",
     "pluvo-grafico: a linha 3 de 'hietograma_pluvo.dat' tem o tempo 11 min, não 2 intervalos de "
     "5 min: os intervalos variam, e o bloco do SWMM, que conta os tempos pelo intervalo, não foi "
     "gravado\n",
     record(0, 0) + record(0.5, 0.5) + record(1.1, 1), record(0, 0) + record(5, 1) + record(11, 1)},
    // The engine counts seconds in 32 bits (swmm_block_test.cpp has its
    // measured limits): a step of 10^8 min is past them, and so is a series
    // whose last interval starts at 36 000 000 min.
    {"steps of 10^8 minutes", "0\n120 0 0 0\n10\n300000000\n100000000\n0\n",
     "pluvo-grafico: o intervalo de 100000000 min passa de 596523:14:07 (2147483647 segundos), o "
     "tempo mais longo que o SWMM conta: o bloco do SWMM não foi gravado\n"},
    {"a series past the engine's seconds", "0\n120 0 0 0\n10\n37000000\n1000000\n0\n",
     "pluvo-grafico: a série do bloco iria até 600000:00 (o início do último intervalo), além de "
     "596523:14:07 (2147483647 segundos), o tempo mais longo que o SWMM conta: o bloco do SWMM "
     "não foi gravado\n"},
    {"depths whose sum overflows", "",
     "pluvo-grafico: as alturas de 'hietograma_pluvo.dat' somam além do maior número "
     "representável (a soma dá Infinity): o bloco do SWMM não foi gravado\n",
     three_rows_curve, record(0, 0) + record(5, 1.7e308) + record(10, 1.7e308)},
    {"times that are all equal", "",
     "pluvo-grafico: o intervalo entre as duas primeiras linhas de 'hietograma_pluvo.dat' é de 0 "
     "min, e os tempos do hietograma devem crescer: o bloco do SWMM não foi gravado\n",
     record(0, 0) + record(0, 0.5) + record(0, 1), record(0, 0) + record(0, 1) + record(0, 1)},
};

TEST(SwmmOutput, ATableItCannotTellReplacesNoOutput) {
  for (const RefusedCase& c : refused_cases) {
    SCOPED_TRACE(c.what);
    Folder folder;
    if (*c.answers != '\0') {
      ASSERT_EQ(grafico_test::run_pluvo(folder, c.answers).status, 0);
    } else {
      folder.write("pluvo.dat", c.curve);
      folder.write("hietograma_pluvo.dat", c.hyetograph);
    }
    for (const char* name : {"hietograma_pluvo.svg", "hietograma_pluvo.csv", block_name}) {
      folder.write(name, "old");
    }
    std::vector<std::string> before = folder.names();
    grafico_test::Result result = grafico_test::run_grafico(folder, {"--csv", "--swmm"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, c.message);
    EXPECT_EQ(folder.names(), before);
    for (const char* name : {"hietograma_pluvo.svg", "hietograma_pluvo.csv", block_name}) {
      EXPECT_EQ(folder.read(name), "old") << name;
    }
  }
}

}  // namespace
