// Edge cases of the dialogue that the other end-to-end suites do not hold,
// one row a case: the answers, the report they give, and both files.
#include <gtest/gtest.h>

#include <string>

#include "end_to_end/harness.h"

namespace {

std::string blanks(std::size_t count) { return std::string(count, ' '); }

const std::string field_120 = "  120.00000000000000     ";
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

struct DialogueCase {
  const char* name;
  const char* input;
  std::string intensidade;
  std::string precipitacao;
  std::string curve;       // empty: not checked here
  std::string hyetograph;  // empty: not checked here
};

TEST(ConformanceDialogue, AnswersAndTheirReport) {
  const DialogueCase cases[] = {
      {"coefficients spread over three lines", "0\n120\n0\n0 0\n10\n60\n10\n0\n", field_120,
       field_120, e2e::worked_curve, ""},
      {"coefficients with commas and blanks mixed", "7\n120 ,0, 0 ,\n0\n10\n60\n10\n0\n",
       field_120, field_120, e2e::worked_curve, ""},
      // A slash alone keeps the start values: k = 0 gives 0 over 1.
      {"a slash alone at the coefficients", "0\n/\n10\n60\n10\n0\n", field_zero, field_zero,
       e2e::worked_curve, hyetograph_with_depth(field_zero)},
      {"a slash alone at the duration", "0\n120 0 0 0\n10\n/\n10\n0\n", field_120, field_zero, "",
       ""},
      // A negative base to a fractional power: NaN flows into every depth.
      {"a negative return period with a fractional exponent",
       "0\n120 0.5 0 0\n-10\n60\n10\n0\n", field_nan, field_nan, e2e::worked_curve,
       hyetograph_with_depth(field_nan)},
      // pow(0, 1) = 0 makes the intensity infinite, and 0 times it NaN.
      {"zero duration with no offset", "0\n120 0 0 1\n10\n0\n10\n0\n", field_infinity, field_nan,
       "", ""},
  };
  for (const DialogueCase& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::RunDirectory dir;
    const e2e::RunResult run = e2e::run_pluvo(dir, c.input);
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

}  // namespace
