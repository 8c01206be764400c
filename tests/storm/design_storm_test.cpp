// The design storm of every pattern: the console's own for huff4, the
// console's times for all, the depth of the storm in its steps, and the
// storms that are refused or warned of.
#include "storm/design_storm.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "hydrology/patterns.h"
#include "support/doubles.h"
#include "support/pattern_cases.h"

namespace {

using hydrology::Pattern;
using support::describe;
using support::preset;

struct Storm {
  int municipio;
  double tempo_retorno, duracao, intervalo;
};
const Storm storms[] = {{1, 10, 60, 5}, {1, 2, 120, 5},   {1, 100, 30, 10},    {1, 25, 1440, 15},
                        {2, 5, 60, 1},  {2, 50, 360, 10}, {1, 2.33, 7.5, 2.5}, {1, 10, 60, 0.1}};

std::string name(const Storm& s, Pattern pattern, double pico) {
  return std::string(hydrology::pattern_name(pattern).option) + ", set " +
         std::to_string(s.municipio) + ", T " + std::to_string(s.tempo_retorno) + ", D " +
         std::to_string(s.duracao) + " / " + std::to_string(s.intervalo) + ", r " +
         std::to_string(pico);
}

// The console's storm: design_rainfall, then build_tables with its curve.
TEST(DesignStorm, Huff4IsTheConsolesStormBitForBit) {
  for (const Storm& s : storms) {
    SCOPED_TRACE(name(s, Pattern::huff4, 0));
    const hydrology::IdfCoefficients idf = preset(s.municipio);
    const hydrology::DesignRainfall console =
        hydrology::design_rainfall(idf, s.tempo_retorno, s.duracao);
    const storm::HuffTables tables =
        storm::build_tables(s.duracao, s.intervalo, console.precipitacao);
    const storm::DesignStorm storm =
        storm::design_storm({idf, s.tempo_retorno, s.duracao, s.intervalo});
    EXPECT_EQ(support::bits_of(storm.design.intensidade), support::bits_of(console.intensidade));
    EXPECT_EQ(support::bits_of(storm.design.precipitacao), support::bits_of(console.precipitacao));
    ASSERT_EQ(storm.tables.rows, tables.rows);
    EXPECT_EQ(storm.tables.npassos, tables.npassos);
    for (std::size_t r = 0; r < tables.rows; ++r) {
      for (auto row : {&storm::HuffTables::hufa, &storm::HuffTables::iet}) {
        const storm::Row mine = (storm.tables.*row)[r];
        const storm::Row theirs = (tables.*row)[r];
        ASSERT_EQ(support::bits_of(mine.time), support::bits_of(theirs.time)) << "row " << r;
        ASSERT_EQ(support::bits_of(mine.depth), support::bits_of(theirs.depth)) << "row " << r;
      }
    }
    EXPECT_TRUE(storm.warnings.empty());
  }
}

// Every pattern, every storm, r at 0, 0.375, 0.5 and 1: row 0 is time 0 and
// depth 0, the times are the console's for the same duration and step, the
// steps add up to the design depth, and the curve ends at 1. A Huff storm's
// steps are P (H(k) - H(k - 1)), whose sum differs from P by the roundings
// of the products and of the sum, a few ulps a step at most; blocks and
// Chicago take one rounding a step in their sum (see their own tests). The
// bound is the step count in ulps; the worst is recorded.
TEST(DesignStorm, EveryPatternHoldsTheDesignDepthOnTheConsolesTimes) {
  std::map<Pattern, std::uint64_t> worst;
  for (const hydrology::PatternName& pattern : hydrology::pattern_names()) {
    for (const Storm& s : storms) {
      for (double pico : {0.0, 0.375, 0.5, 1.0}) {
        SCOPED_TRACE(name(s, pattern.pattern, pico));
        const hydrology::IdfCoefficients idf = preset(s.municipio);
        const storm::DesignStorm storm = storm::design_storm(
            {idf, s.tempo_retorno, s.duracao, s.intervalo, pattern.pattern, pico});
        const storm::HuffTables console = storm::build_tables(s.duracao, s.intervalo, 1);
        ASSERT_EQ(storm.tables.rows, console.rows);
        ASSERT_GT(storm.tables.rows, 1u);
        EXPECT_EQ(storm.tables.iet[0].time, 0.0);
        EXPECT_EQ(storm.tables.iet[0].depth, 0.0);
        EXPECT_EQ(storm.tables.hufa[0].time, 0.0);
        EXPECT_EQ(storm.tables.hufa[0].depth, 0.0);
        double sum = 0;
        for (std::size_t r = 0; r < storm.tables.rows; ++r) {
          ASSERT_EQ(storm.tables.iet[r].time, console.iet[r].time) << "row " << r;
          ASSERT_EQ(storm.tables.hufa[r].time, console.hufa[r].time) << "row " << r;
          EXPECT_GE(storm.tables.iet[r].depth, 0.0) << "row " << r;
          sum += storm.tables.iet[r].depth;
        }
        const std::uint64_t apart = support::ulps_apart(sum, storm.design.precipitacao);
        EXPECT_LE(apart, static_cast<std::uint64_t>(storm.tables.npassos)) << describe(sum);
        worst[pattern.pattern] = std::max(worst[pattern.pattern], apart);
        EXPECT_NEAR(storm.tables.hufa[storm.tables.rows - 1].depth, 1.0, 1e-15);
        EXPECT_TRUE(storm.warnings.empty());
      }
    }
  }
  for (const hydrology::PatternName& pattern : hydrology::pattern_names()) {
    RecordProperty("worst_ulps_of_the_sum_" + std::string(pattern.option),
                   std::to_string(worst[pattern.pattern]));
  }
}

// The curve of a storm made step by step is the cumulative fraction at each
// step's end, summed as the steps.
TEST(DesignStorm, BlocksAndChicagoCurveIsTheCumulativeFraction) {
  for (Pattern pattern : {Pattern::blocos, Pattern::chicago}) {
    const storm::DesignStorm storm = storm::design_storm({preset(1), 10, 120, 5, pattern, 0.375});
    double total = 0;
    for (std::size_t r = 0; r < storm.tables.rows; ++r) total += storm.tables.iet[r].depth;
    double cumulative = 0;
    for (std::size_t r = 0; r < storm.tables.rows; ++r) {
      cumulative += storm.tables.iet[r].depth;
      EXPECT_EQ(storm.tables.hufa[r].depth, cumulative / total) << "row " << r;
    }
    EXPECT_EQ(storm.tables.hufa[storm.tables.rows - 1].depth, 1.0);
  }
}

// Worked by a small script (Python: exact fractions for the curve, the
// widened single-precision coefficients of Tubarão, pow of the language),
// T = 10, D = 60, steps of 10: P = 57.65858593495867 mm; the first
// quartile's curve at t = k / 6 is 0, 0.38866..., 0.74166..., 0.855, 0.92,
// 0.96666..., 1, and each step P times the curve's rise over it.
TEST(DesignStorm, HandWorkedFirstQuartile) {
  const storm::DesignStorm storm = storm::design_storm({preset(1), 10, 60, 10, Pattern::huff1});
  EXPECT_NEAR(storm.design.precipitacao, 57.65858593495867, 1e-12);
  const double steps[] = {22.409970400053936, 20.35348083504041,  6.534639739295316,
                          3.7478080857723137, 2.6907340102980717, 1.9219528644986223};
  ASSERT_EQ(storm.tables.rows, std::size(steps) + 1);
  for (std::size_t k = 0; k < std::size(steps); ++k) {
    EXPECT_NEAR(storm.tables.iet[k + 1].depth, steps[k], 1e-12) << "step " << k + 1;
  }
  EXPECT_NEAR(storm.tables.hufa[3].depth, 0.855, 1e-15);
}

// i = 500 / (t + 20)^1.2 falls in depth beyond 100 minutes (b / (n - 1)).
TEST(DesignStorm, RefusesAStormWhoseStepsTurnNegative) {
  for (Pattern pattern : {Pattern::blocos, Pattern::chicago}) {
    try {
      storm::design_storm({{500, 0, 20, 1.2}, 2.5, 300, 10, pattern, 0.5});
      ADD_FAILURE() << "not refused";
    } catch (const storm::StormRefused& refused) {
      const std::string message = refused.what();
      EXPECT_NE(message.find("T = 2,5 anos, D = 300 min"), std::string::npos) << message;
      EXPECT_NE(message.find("recusada"), std::string::npos) << message;
    }
  }
  EXPECT_NO_THROW(storm::design_storm({{500, 0, 20, 1.2}, 2.5, 100, 10, Pattern::blocos}));
}

// Two ranges that meet at 60 minutes with a kink that bends the depth
// upward: P = 60 t / (t + 20) to 60 minutes, then P(60) + 0.9 (t - 60), which
// rises faster than the first range ends (60 x 20 / 80^2 = 0.1875 per minute
// there, by hand). The blocks' property is lost from the step past 60.
TEST(DesignStorm, WarnsWhereTheDepthIsNotConcave) {
  const hydrology::Intensity two_ranges = [](double t) {
    const double depth = t <= 60 ? 60 * t / (t + 20) : 45 + 0.9 * (t - 60);
    return depth * 60 / t;
  };
  const storm::DesignStorm storm =
      storm::design_storm({{}, 7, 120, 10, Pattern::blocos, 0.5}, two_ranges);
  ASSERT_EQ(storm.warnings.size(), 1u);
  EXPECT_NE(storm.warnings[0].find("T = 7 anos, D = 120 min"), std::string::npos);
  EXPECT_NE(storm.warnings[0].find("a partir de 70 min"), std::string::npos) << storm.warnings[0];
}

}  // namespace
