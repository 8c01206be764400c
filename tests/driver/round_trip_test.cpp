// A value typed as k comes back in the report. With m = 0, b = 0, n = 0 and
// a 60-minute storm both powers are exactly 1, so the intensity is k itself
// and the depth is (60 k) / 60: the whole path from typed text through the
// reader, the arithmetic and the writer of the built program. The unit tests
// take a value of every binade along the same path inside one process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "end_to_end/harness.h"
#include "support/oracle_field.h"

namespace {

struct Case {
  const char* typed;
  std::string field;  // empty: the oracle's field of the typed value
};

TEST(RoundTrip, TypedCoefficientComesBackInTheReport) {
  const Case cases[] = {
      // The extremes of the range, and the two sides of the normal numbers.
      {"4.9406564584124654e-324", ""},
      {"-2.2250738585072009e-308", ""},
      {"2.2250738585072014e-308", ""},
      {"1.7976931348623157e+308", ""},
      // Around the bounds of the fixed form, and a value that needs 17 digits.
      {"0.1", ""},
      {"-0.099999999999999992", ""},
      {"99999999999999984", ""},
      {"1e17", ""},
      {"-123.45600000000000", ""},
      // The reader's own forms of the values no digits give.
      {"inf", oracle::right_justified("Infinity", 25)},
      {"-Infinity", oracle::right_justified("-Infinity", 25)},
      {"nan", oracle::right_justified("NaN", 25)},
      {"-nan(payload)", oracle::right_justified("NaN", 25)},
      {"1e400", oracle::right_justified("Infinity", 25)},
      {"-1e-400", " -0.0000000000000000     "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const double v = std::strtod(c.typed, nullptr);
    const std::string intensidade = c.field.empty() ? oracle::real_field(v) : c.field;
    const std::string precipitacao = c.field.empty() ? oracle::real_field((60 * v) / 60) : c.field;
    // A negative interval leaves the tables empty, so only the report carries v.
    e2e::RunDirectory dir;
    const e2e::RunResult run =
        e2e::run_pluvo(dir, std::string("0\n") + c.typed + " 0 0 0\n10\n60\n-1\n0\n");
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.out, e2e::dialogue_until_interval(true) + e2e::report(intensidade, precipitacao));
  }
}

}  // namespace
