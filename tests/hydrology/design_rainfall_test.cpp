// The design intensity and depth, and the preset coefficient sets.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "hydrology/idf.h"

namespace {

TEST(Presets, AreSinglePrecisionValuesWidened) {
  hydrology::IdfCoefficients idf;
  ASSERT_TRUE(hydrology::preset_coefficients(1, idf));
  EXPECT_EQ(idf.k, 1123.219970703125);
  EXPECT_EQ(idf.m, 0.1940000057220459);
  EXPECT_EQ(idf.b, 14.6850004196167);
  EXPECT_EQ(idf.n, 0.7919999957084656);
  ASSERT_TRUE(hydrology::preset_coefficients(2, idf));
  EXPECT_EQ(idf.k, 222.0);
  EXPECT_EQ(idf.m, 0.1648000031709671);
  EXPECT_EQ(idf.b, 0.0);
  EXPECT_EQ(idf.n, 0.38350000977516174);
  for (int other : {0, 3, -7, 1000}) EXPECT_FALSE(hydrology::preset_coefficients(other, idf));
}

// The sets as the source prints them (the README's table of built-in
// coefficients), and a few constants of no set, worked by hand: the fewest
// digits that read back to the same single-precision number.
TEST(Presets, ArePublishedAsTheSourcePrintsThem) {
  const std::vector<std::string> printed = {"1123.22", "0.194",  "14.685", "0.792",
                                            "222",     "0.1648", "0",      "0.3835"};
  std::vector<std::string> texts;
  for (const hydrology::Preset& preset : hydrology::presets) {
    for (const float value : {preset.k, preset.m, preset.b, preset.n}) {
      texts.push_back(hydrology::published_text(value));
    }
  }
  EXPECT_EQ(texts, printed);
  EXPECT_EQ(hydrology::published_text(-2.5f), "-2.5");
  EXPECT_EQ(hydrology::published_text(1e-7f), "0.0000001");
  // 2^24: 1.677722e7 is the float 2^24 + 4, so it takes all eight digits.
  EXPECT_EQ(hydrology::published_text(16777216.0f), "16777216");
  // Beside a power of two the shortest may lie above the nearest: 2^90 is
  // 1.2379401e27 (eight digits; the nearest of eight, 1.2379400e27, is
  // below the narrow lower half gap), as an exact rounding in Python's
  // fractions finds and numpy.float32 prints; FLT_MAX and the least
  // subnormal likewise.
  EXPECT_EQ(hydrology::published_text(0x1p90f), "1237940100000000000000000000");
  EXPECT_EQ(hydrology::published_text(FLT_MAX), "340282350000000000000000000000000000000");
  EXPECT_EQ(hydrology::published_text(0x1p-149f), "0." + std::string(44, '0') + "1");
}

TEST(DesignRainfall, SpecialValuesFlowThrough) {
  struct Case {
    hydrology::IdfCoefficients idf;
    double tempo_retorno, duracao;
    double intensidade, precipitacao;
  };
  const Case cases[] = {
      {{120, 0, 0, 0}, 10, 60, 120, 120},     {{120, 0, 0, 0}, 10, 0, 120, 0},
      {{120, 0, 0, 1}, 10, 0, INFINITY, NAN},  // 0 x infinity
      {{120, 0.5, 0, 0}, -10, 60, NAN, NAN},   // negative base, fractional power
      {{120, 0, 0, -1}, 10, 30, 3600, 1800},
  };
  for (const Case& c : cases) {
    hydrology::DesignRainfall result =
        hydrology::design_rainfall(c.idf, c.tempo_retorno, c.duracao);
    if (std::isnan(c.intensidade)) {
      EXPECT_TRUE(std::isnan(result.intensidade));
    } else {
      EXPECT_EQ(result.intensidade, c.intensidade);
    }
    if (std::isnan(c.precipitacao)) {
      EXPECT_TRUE(std::isnan(result.precipitacao));
    } else {
      EXPECT_EQ(result.precipitacao, c.precipitacao);
    }
  }
}

}  // namespace
