// The console dialogue run end to end: stdout bytes, reports and exit status.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "end_to_end/harness.h"
#include "support/oracle_field.h"

namespace {

using e2e::RunDirectory;
using e2e::RunResult;

const std::string field_120 = "  120.00000000000000     ";

// The two numbers of the report record, read back from their fields.
void report_numbers(const std::string& out, double& intensidade, double& precipitacao) {
  const std::string marker = "sao:  ";
  std::size_t at = out.find(marker);
  ASSERT_NE(at, std::string::npos);
  std::string first = out.substr(at + marker.size(), 25);
  std::string second = out.substr(at + marker.size() + 26, 25);
  intensidade = std::strtod(first.c_str(), nullptr);
  precipitacao = std::strtod(second.c_str(), nullptr);
}

TEST(Dialogue, TypedCoefficientsWorkedExample) {
  RunDirectory dir;
  RunResult run = e2e::run_pluvo(dir, "0\n120 0 0 0\n10\n60\n10\n0\n");
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, e2e::dialogue_until_interval(true) + e2e::report(field_120, field_120));
}

TEST(Dialogue, OnlyOneAndTwoSelectAPreset) {
  for (const char* choice : {"0", "3", "-7", "1000"}) {
    SCOPED_TRACE(choice);
    RunDirectory dir;
    RunResult run = e2e::run_pluvo(dir, std::string(choice) + "\n120,0,0,0\n10\n60\n10\n0\n");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, e2e::dialogue_until_interval(true) + e2e::report(field_120, field_120));
  }
}

// The presets are single-precision constants widened to double; the report
// must show exactly the values the published order of operations gives.
TEST(Dialogue, PresetsUseWidenedSinglePrecisionCoefficients) {
  struct Case {
    const char* choice;
    double k, m, b, n;
  };
  const Case cases[] = {
      {"1", 1123.219970703125, 0.1940000057220459, 14.6850004196167, 0.7919999957084656},
      {"2", 222, 0.1648000031709671, 0, 0.38350000977516174},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    RunDirectory dir;
    RunResult run = e2e::run_pluvo(dir, std::string(c.choice) + "\n10\n60\n10\n7\n");
    EXPECT_EQ(run.exit_status, 0);
    ASSERT_EQ(run.out.substr(0, e2e::dialogue_until_interval(false).size()),
              e2e::dialogue_until_interval(false));
    double intensidade = 0, precipitacao = 0;
    report_numbers(run.out, intensidade, precipitacao);
    double a = std::pow(10.0, c.m) * c.k;
    double expected = a / std::pow(c.b + 60.0, c.n);
    EXPECT_EQ(intensidade, expected);
    EXPECT_EQ(precipitacao, (60.0 * expected) / 60);
  }
}

TEST(Dialogue, NullAnswersKeepEarlierValues) {
  // A comma alone leaves the variable as it was: here the duration keeps 0,
  // so the intensity is 120 and the depth is 0.
  RunDirectory dir;
  RunResult run = e2e::run_pluvo(dir, "0\n120 0 0 0\n10\n,\n10\n0\n");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, e2e::dialogue_until_interval(true) +
                         e2e::report(field_120, "  0.0000000000000000     "));
}

TEST(Dialogue, EmptyLinesAtTheFinalPromptKeepWaiting) {
  RunDirectory dir;
  RunResult run = e2e::run_pluvo(dir, "0\n120 0 0 0\n10\n60\n10\n\n  \n5\n");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.err, "");
}

std::string blanks(std::size_t count) { return std::string(count, ' '); }

const std::string field_zero = "  0.0000000000000000     ";
const std::string field_nan = blanks(22) + "NaN";
const std::string field_infinity = blanks(17) + "Infinity";

// The hyetograph's times with one depth in every row after the first.
std::string hyetograph_with_depth(const std::string& depth_field) {
  std::string bytes = e2e::worked_curve.substr(0, 54);  // the first row: two zeros
  for (int r = 1; r < 7; ++r) {
    std::string time = std::to_string(10 * r) + ".000000000000000";
    bytes.append(" ").append(blanks(20 - time.size())).append(time).append(blanks(5));
    bytes.append(" ").append(depth_field).append("\r\n");
  }
  return bytes;
}

// k = -7, m = 2, b = 3, n = 4, T = 5 and a 60-minute storm.
const double intensidade_of_the_nul_line = (std::pow(5.0, 2.0) * -7.0) / std::pow(63.0, 4.0);

struct AnswersCase {
  const char* name;
  std::string input;
  std::string intensidade;
  std::string precipitacao;
  std::string curve;       // empty: not checked here
  std::string hyetograph;  // empty: not checked here
};

TEST(Dialogue, AnswersAndTheirReport) {
  using namespace std::string_literals;
  const AnswersCase cases[] = {
      {"coefficients spread over three lines", "0\n120\n0\n0 0\n10\n60\n10\n0\n", field_120,
       field_120, e2e::worked_curve, ""},
      {"coefficients with commas and blanks mixed", "7\n120 ,0, 0 ,\n0\n10\n60\n10\n0\n", field_120,
       field_120, e2e::worked_curve, ""},
      // The NUL is dropped where the line end is looked for; the line is
      // empty, so m, b and n come from the three lines after it.
      {"a line of a NUL and CR LF among the coefficients", "0\n-7\n\0\r\n2\n3\n4\n5\n60\n10\n0\n"s,
       oracle::real_field(intensidade_of_the_nul_line),
       oracle::real_field((60 * intensidade_of_the_nul_line) / 60), e2e::worked_curve, ""},
      // A slash alone keeps the start values: k = 0 gives 0 over 1.
      {"a slash alone at the coefficients", "0\n/\n10\n60\n10\n0\n", field_zero, field_zero,
       e2e::worked_curve, hyetograph_with_depth(field_zero)},
      {"a slash alone at the duration", "0\n120 0 0 0\n10\n/\n10\n0\n", field_120, field_zero, "",
       ""},
      // A negative base to a fractional power: NaN flows into every depth.
      {"a negative return period with a fractional exponent", "0\n120 0.5 0 0\n-10\n60\n10\n0\n",
       field_nan, field_nan, e2e::worked_curve, hyetograph_with_depth(field_nan)},
      // pow(0, 1) = 0 makes the intensity infinite, and 0 times it NaN.
      {"zero duration with no offset", "0\n120 0 0 1\n10\n0\n10\n0\n", field_infinity, field_nan,
       "", ""},
  };
  for (const AnswersCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory dir;
    const RunResult run = e2e::run_pluvo(dir, c.input);
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              e2e::dialogue_until_interval(true) + e2e::report(c.intensidade, c.precipitacao));
    if (!c.curve.empty()) {
      EXPECT_EQ(dir.read("pluvo.dat"), c.curve);
    }
    if (!c.hyetograph.empty()) {
      EXPECT_EQ(dir.read("hietograma_pluvo.dat"), c.hyetograph);
    }
  }
}

// Bad input and end of input at every read of the dialogue.
struct FailureCase {
  const char* name;
  const char* input;
  int line;
  const char* message;
  bool files_written;
};

const FailureCase failure_cases[] = {
    {"letter at the choice", "x\n", 19, "Bad integer for item 1 in list input", false},
    {"end at the choice", "", 19, "End of file", false},
    {"overflow at the choice", "2147483648\n", 19, "Integer overflow while reading item 1", false},
    {"bad third coefficient", "0\n1 2 x 4\n", 37, "Bad real number in item 3 of list input", false},
    {"end inside the coefficients", "0\n1 2 3", 37, "End of file", false},
    {"end at the coefficients", "0\n", 37, "End of file", false},
    {"bad return period", "1\nabc\n", 42, "Bad real number in item 1 of list input", false},
    {"end at the return period", "1\n", 42, "End of file", false},
    {"lone point as duration", "1\n10\n.\n", 45, "Error during floating point read", false},
    {"end at the duration", "1\n10\n", 45, "End of file", false},
    {"semicolon after the interval", "1\n10\n60\n10;\n", 48,
     "Semicolon not allowed as separator with DECIMAL='point'", false},
    {"end at the interval", "1\n10\n60\n", 48, "End of file", false},
    {"letter at the final read", "1\n10\n60\n10\nfim\n", 139,
     "Bad integer for item 1 in list input", true},
    {"end at the final read", "1\n10\n60\n10\n", 139, "End of file", true},
};

TEST(Dialogue, FailuresAtEachPrompt) {
  for (const FailureCase& c : failure_cases) {
    SCOPED_TRACE(c.name);
    RunDirectory dir;
    RunResult run = e2e::run_pluvo(dir, c.input);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_TRUE(e2e::is_report(run.err, e2e::io_report_head(c.line, 5, "stdin", c.message)))
        << run.err;
    EXPECT_EQ(dir.exists("pluvo.dat"), c.files_written);
    EXPECT_EQ(dir.exists("hietograma_pluvo.dat"), c.files_written);
    if (c.files_written) {
      EXPECT_NE(run.out.find("insira um valor qualquer para finalizar\r\n"), std::string::npos);
      EXPECT_EQ(dir.read("pluvo.dat").size(), 7u * 54u);
    }
  }
}

TEST(Dialogue, StandardOutputToAFileHoldsTheWholeDialogue) {
  RunDirectory dir;
  e2e::RunOptions options;
  options.stdout_to_file = true;
  options.stdin_from_file = true;
  RunResult run = e2e::run_pluvo(dir, "0\n120 0 0 0\n10\n60\n10\n0\n", options);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, e2e::dialogue_until_interval(true) + e2e::report(field_120, field_120));
  EXPECT_EQ(run.out.find("\r\r"), std::string::npos);
}

TEST(Dialogue, FailedConsoleWriteIsReported) {
  RunDirectory dir;
  e2e::RunOptions options;
#ifdef _WIN32
  // Windows has no device that is always full; a standard output the parent
  // never handed over fails as well.
  options.close_stdout = true;
  const char* message = "Bad file descriptor";
#else
  options.stdout_path = "/dev/full";
  const char* message = "No space left on device";
#endif
  RunResult run = e2e::run_pluvo(dir, "0\n120 0 0 0\n10\n60\n10\n0\n", options);
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_TRUE(e2e::is_report(run.err, e2e::io_report_head(15, 6, "stdout", message))) << run.err;
  EXPECT_FALSE(dir.exists("pluvo.dat"));
}

}  // namespace
