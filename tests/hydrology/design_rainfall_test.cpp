// The design intensity and depth, and the preset coefficient sets.
#include <gtest/gtest.h>

#include <cmath>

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
