// The IDF relation's forms: the São Paulo state form in mm/min converted to
// mm/h, two duration ranges, and the single k, m, b, n set through the
// console's own operations.
#include "hydrology/idf_relation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Andradina's published equation (10 <= t <= 1440 min), mm/min.
constexpr hydrology::DaeeCoefficients andradina{34.5743, 20,      -0.8809, 2.6906,
                                                10,      -0.6683, -0.4766, -0.8977};
constexpr hydrology::IdfCoefficients tubarao_typed{1123.22, 0.194, 14.685, 0.792};

// The relative tolerance of a few roundings of sums and products.
constexpr double close = 1e-13;

TEST(IdfRelation, SaoPauloFormInMillimetresPerHour) {
  // Worked by Python 3's float and math.log, independently of this code:
  //   60 * (A*(t+B)**C + D*(t+E)**F * (G + H*log(log(T/(T-1)))))
  struct Case {
    double tempo_retorno, duracao, mm_h;
  };
  const Case cases[] = {
      {2, 10, 100.46547450316208},  {2, 60, 42.3061129807249},      {2, 1440, 3.2001913968740014},
      {10, 10, 137.33780626417158}, {10, 60, 58.2685769025524},     {10, 120, 36.32523745612247},
      {100, 60, 78.17898434186768}, {100, 1440, 7.932825451051844}, {1.5, 30, 58.41515263893345},
  };
  const hydrology::IdfRelation relation{andradina, std::nullopt, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "T = " << c.tempo_retorno << ", t = " << c.duracao);
    const hydrology::DesignRainfall design =
        hydrology::design_rainfall(relation, c.tempo_retorno, c.duracao);
    EXPECT_NEAR(design.intensidade, c.mm_h, c.mm_h * close);
    EXPECT_NEAR(design.precipitacao, c.mm_h * c.duracao / 60, c.mm_h * c.duracao / 60 * close);
    EXPECT_EQ(hydrology::intensity_of(relation, c.tempo_retorno)(c.duracao), design.intensidade);
  }
}

TEST(IdfRelation, SaoPauloFormRefusesReturnPeriodsUpToOneYear) {
  const hydrology::IdfRelation relation{andradina, std::nullopt, 0};
  for (double tempo_retorno : {1.0, 0.5, 0.0, -2.0, std::nan("")}) {
    EXPECT_TRUE(hydrology::refuses_return_period(relation, tempo_retorno)) << tempo_retorno;
    EXPECT_TRUE(std::isnan(hydrology::intensity(relation, tempo_retorno, 60))) << tempo_retorno;
  }
  EXPECT_FALSE(hydrology::refuses_return_period(relation, 1.0001));
  // The k, m, b, n form has no such bound, even as the second range's set.
  EXPECT_FALSE(hydrology::refuses_return_period(tubarao_typed, 1));
  const hydrology::IdfRelation mixed{tubarao_typed, andradina, 60};
  EXPECT_TRUE(hydrology::refuses_return_period(mixed, 1));
}

TEST(IdfRelation, SecondRangeHoldsFromItsDurationOn) {
  // Andradina up to 105 min, Tubarão's typed set from 105 min on; values
  // from Python 3 as above and 1123.22*T**0.194/(t+14.685)**0.792.
  const hydrology::IdfRelation relation{andradina, tubarao_typed, 105};
  struct Case {
    double tempo_retorno, duracao, mm_h;
  };
  const Case cases[] = {
      {5, 104.5, 35.50825385420173},  // first range
      {5, 105, 34.69425348370555},    // the split belongs to the second
      {25, 300, 22.046891474013385},  // second
      {10, 60, 58.2685769025524},     // first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "T = " << c.tempo_retorno << ", t = " << c.duracao);
    EXPECT_NEAR(hydrology::intensity(relation, c.tempo_retorno, c.duracao), c.mm_h, c.mm_h * close);
  }
  EXPECT_TRUE(hydrology::is_daee(hydrology::set_at(relation, 104.999)));
  EXPECT_FALSE(hydrology::is_daee(hydrology::set_at(relation, 105)));
}

TEST(IdfRelation, SingleSetIsTheConsolesDesignRainfallBitForBit) {
  hydrology::IdfCoefficients preset;
  for (int municipio : {1, 2}) {
    ASSERT_TRUE(hydrology::preset_coefficients(municipio, preset));
    const hydrology::IdfRelation relation = preset;
    for (double tempo_retorno : {2.0, 2.33, 10.0, 100.0}) {
      for (double duracao : {5.0, 7.5, 60.0, 1440.0}) {
        const hydrology::DesignRainfall console =
            hydrology::design_rainfall(preset, tempo_retorno, duracao);
        const hydrology::DesignRainfall related =
            hydrology::design_rainfall(relation, tempo_retorno, duracao);
        EXPECT_EQ(related.intensidade, console.intensidade);
        EXPECT_EQ(related.precipitacao, console.precipitacao);
      }
    }
  }
}

}  // namespace
