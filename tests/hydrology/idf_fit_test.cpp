// The fit of k, m, b, n to a printed intensity table: tables made from known
// sets give them back; a mistyped cell is named; tables too small or with
// values the logarithms cannot take are refused.
#include "hydrology/idf_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<double>>;

// The columns of every full table below, in order. A cell's column index is also an index into
// this list.
const std::vector<double> years{2, 5, 10, 15, 20, 25, 50, 100};
// The rows of every full table, in order. The tests rely on positions here: index 6 is 60 min,
// index 13 is 1440 min, and only the last two durations are 720 min or more.
const std::vector<double> minutes{5, 10, 15, 20, 30, 45, 60, 90, 120, 180, 240, 360, 720, 1440};

// The tables as a source prints them, to two decimals, made by Python 3:
//   for t in minutes: print(', '.join('%.2f' % (k * T**m / (t + b)**n) for T in years))
// from the sets named beside each.
// Tubarão: k = 1123.22, m = 0.194, b = 14.685, n = 0.792
const Rows tubarao{
    {121.31, 144.91, 165.77, 179.34, 189.63, 198.02, 226.52, 259.13},
    {101.40, 121.13, 138.57, 149.91, 158.51, 165.52, 189.35, 216.60},
    {87.62, 104.67, 119.73, 129.53, 136.97, 143.03, 163.61, 187.16},
    {77.46, 92.53, 105.85, 114.51, 121.08, 126.44, 144.63, 165.45},
    {63.38, 75.71, 86.60, 93.69, 99.07, 103.45, 118.34, 135.37},
    {50.39, 60.20, 68.86, 74.50, 78.77, 82.26, 94.10, 107.64},
    {42.20, 50.40, 57.66, 62.38, 65.96, 68.88, 78.79, 90.13},
    {32.29, 38.58, 44.13, 47.74, 50.48, 52.71, 60.30, 68.98},
    {26.45, 31.60, 36.14, 39.10, 41.35, 43.18, 49.39, 56.50},
    {19.76, 23.60, 27.00, 29.21, 30.88, 32.25, 36.89, 42.20},
    {15.97, 19.08, 21.82, 23.61, 24.96, 26.07, 29.82, 34.11},
    {11.76, 14.05, 16.07, 17.39, 18.39, 19.20, 21.96, 25.13},
    {6.90, 8.24, 9.43, 10.20, 10.79, 11.26, 12.89, 14.74},
    {4.02, 4.80, 5.49, 5.94, 6.28, 6.56, 7.50, 8.58},
};
// Florianópolis: k = 222, m = 0.1648, b = 0, n = 0.3835
const Rows florianopolis{
    {134.25, 156.13, 175.02, 187.12, 196.20, 203.55, 228.19, 255.80},
    {102.91, 119.69, 134.17, 143.44, 150.41, 156.04, 174.92, 196.09},
    {88.09, 102.45, 114.85, 122.78, 128.75, 133.57, 149.73, 167.85},
    {78.89, 91.75, 102.85, 109.96, 115.30, 119.62, 134.09, 150.32},
    {67.53, 78.54, 88.04, 94.12, 98.69, 102.39, 114.78, 128.67},
    {57.80, 67.23, 75.36, 80.57, 84.48, 87.64, 98.25, 110.14},
    {51.77, 60.20, 67.49, 72.15, 75.66, 78.49, 87.99, 98.64},
    {44.31, 51.53, 57.77, 61.76, 64.76, 67.19, 75.32, 84.43},
    {39.68, 46.15, 51.74, 55.31, 58.00, 60.17, 67.45, 75.61},
    {33.97, 39.50, 44.28, 47.35, 49.64, 51.50, 57.74, 64.72},
    {30.42, 35.38, 39.66, 42.40, 44.46, 46.12, 51.70, 57.96},
    {26.04, 30.28, 33.95, 36.29, 38.06, 39.48, 44.26, 49.61},
    {19.96, 23.21, 26.02, 27.82, 29.17, 30.27, 33.93, 38.03},
    {15.30, 17.80, 19.95, 21.33, 22.36, 23.20, 26.01, 29.16},
};
// São Paulo (Wilken, 1972): k = 1747.9, m = 0.181, b = 15, n = 0.89
const Rows sao_paulo{
    {137.75, 162.60, 184.33, 198.37, 208.97, 217.58, 246.67, 279.64},
    {112.94, 133.31, 151.13, 162.64, 171.33, 178.39, 202.24, 229.27},
    {96.02, 113.34, 128.49, 138.28, 145.67, 151.67, 171.95, 194.93},
    {83.71, 98.81, 112.02, 120.55, 126.99, 132.23, 149.90, 169.94},
    {66.93, 79.01, 89.57, 96.39, 101.54, 105.73, 119.86, 135.88},
    {51.81, 61.16, 69.34, 74.62, 78.60, 81.84, 92.78, 105.19},
    {42.48, 50.14, 56.85, 61.18, 64.45, 67.10, 76.07, 86.24},
    {31.49, 37.17, 42.14, 45.35, 47.77, 49.74, 56.39, 63.92},
    {25.18, 29.72, 33.69, 36.26, 38.19, 39.77, 45.09, 51.11},
    {18.15, 21.42, 24.29, 26.14, 27.53, 28.67, 32.50, 36.85},
    {14.29, 16.87, 19.13, 20.59, 21.69, 22.58, 25.60, 29.02},
    {10.14, 11.97, 13.57, 14.60, 15.39, 16.02, 18.16, 20.59},
    {5.57, 6.58, 7.46, 8.02, 8.45, 8.80, 9.98, 11.31},
    {3.03, 3.58, 4.06, 4.37, 4.60, 4.79, 5.43, 6.16},
};
// Curitiba (Parigot de Souza, 1959): k = 5950, m = 0.217, b = 26, n = 1.15
const Rows curitiba{
    {133.28, 162.60, 189.00, 206.38, 219.67, 230.57, 268.00, 311.49},
    {112.23, 136.91, 159.14, 173.77, 184.97, 194.14, 225.66, 262.28},
    {96.64, 117.89, 137.03, 149.63, 159.27, 167.17, 194.31, 225.85},
    {84.66, 103.28, 120.05, 131.09, 139.53, 146.45, 170.22, 197.85},
    {67.52, 82.37, 95.74, 104.55, 111.28, 116.80, 135.76, 157.80},
    {51.39, 62.70, 72.87, 79.58, 84.70, 88.90, 103.33, 120.11},
    {41.23, 50.29, 58.46, 63.83, 67.95, 71.32, 82.89, 96.35},
    {29.22, 35.65, 41.44, 45.25, 48.16, 50.55, 58.76, 68.30},
    {22.43, 27.36, 31.81, 34.73, 36.97, 38.80, 45.10, 52.42},
    {15.10, 18.42, 21.41, 23.38, 24.88, 26.12, 30.36, 35.28},
    {11.25, 13.73, 15.96, 17.42, 18.54, 19.47, 22.62, 26.30},
    {7.33, 8.95, 10.40, 11.35, 12.09, 12.69, 14.74, 17.14},
    {3.44, 4.19, 4.87, 5.32, 5.66, 5.95, 6.91, 8.03},
    {1.58, 1.93, 2.24, 2.45, 2.60, 2.73, 3.18, 3.69},
};

// Only for tables of the full 14 by 8 shape, whose rows line up with the two lists above. The
// small tables of the refusals spell out their own return periods and durations.
hydrology::IntensityTable table_of(const Rows& rows) { return {years, minutes, rows}; }

// Every cell of a fit within `tolerance` of the printed value.
void expect_within(const hydrology::IdfFit& fit, double tolerance) {
  // A failed assertion returns from this helper alone, and the calling test goes on to its own
  // checks. The refusal's text is printed, since a fit that was refused says why in `problem`.
  ASSERT_TRUE(fit.fitted) << fit.problem;
  // The two size checks come before the loop's message uses a cell's row and column as indices
  // into the lists.
  ASSERT_EQ(fit.cells.size(), minutes.size());
  for (const auto& row : fit.cells) {
    ASSERT_EQ(row.size(), years.size());
    for (const hydrology::FitCell& cell : row) {
      // The error is signed, negative where the fit lies below the printed value, so its magnitude
      // is what is compared.
      EXPECT_LE(std::fabs(cell.error), tolerance)
          << "T = " << years[cell.column] << ", t = " << minutes[cell.row];
    }
  }
}

// A round trip: each table was computed from a known set and then rounded to two decimals, so the
// fit can come close to the set but need not equal it.
TEST(IdfFit, TablesOfKnownSetsGiveThemBack) {
  struct Case {
    const char* name;
    // A reference to one of the tables above, which live as long as the program, so no case copies
    // its 112 values.
    const Rows& rows;
    hydrology::IdfCoefficients set;
  };
  const Case cases[] = {
      {"Tubarão", tubarao, {1123.22, 0.194, 14.685, 0.792}},
      {"Florianópolis", florianopolis, {222, 0.1648, 0, 0.3835}},
      {"São Paulo", sao_paulo, {1747.9, 0.181, 15, 0.89}},
      {"Curitiba", curitiba, {5950, 0.217, 26, 1.15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const hydrology::IdfFit fit = hydrology::fit_idf(table_of(c.rows));
    // This also covers k, which has no comparison of its own below: k multiplies every cell, so a
    // wrong one shifts the whole table away from the printed values.
    expect_within(fit, 0.005);
    // No split was passed, so the relation must hold one set for all durations.
    EXPECT_FALSE(fit.relation.second);
    // The printing's rounding moves the set a little, never far: the
    // exponents to a hundredth, b to a minute.
    const auto& set = std::get<hydrology::IdfCoefficients>(fit.relation.first);
    EXPECT_NEAR(set.m, c.set.m, 0.01);
    EXPECT_NEAR(set.n, c.set.n, 0.01);
    // The margin is absolute, in minutes: a fitted b from 25 to 27 passes for Curitiba, and one
    // from -1 to 1 for Florianópolis, whose b is 0.
    EXPECT_NEAR(set.b, c.set.b, 1);
    EXPECT_TRUE(fit.notes.empty());
  }
}

// Each half comes from a different equation, so the two sets can be recovered only if every row
// goes to the right side of the split.
TEST(IdfFit, TwoRangesAreFittedEachToItsRows) {
  // Tubarão's rows below 60 minutes, Curitiba's from 60 on.
  Rows rows(tubarao.begin(), tubarao.begin() + 6);
  // Both tables are cut at index 6, so the rows keep their places in `minutes`: 0 to 5 are 5 to 45
  // min, and 6 to 13 are 60 to 1440 min.
  rows.insert(rows.end(), curitiba.begin() + 6, curitiba.end());
  // The split belongs to the second range, which gets eight durations and leaves six to the first.
  // If the 60 min row went to the first, Curitiba's 41.23 would stand where Tubarão's equation
  // gives 42.20.
  const hydrology::IdfFit fit = hydrology::fit_idf(table_of(rows), 60);
  expect_within(fit, 0.005);
  // Asserted because the second set is dereferenced below.
  ASSERT_TRUE(fit.relation.second);
  EXPECT_EQ(fit.relation.a_partir_de, 60);
  // The exponent n tells the two sets apart: 0.792 and 1.15 lie far beyond the margin of 0.01, so
  // swapped or blended ranges would fail.
  EXPECT_NEAR(std::get<hydrology::IdfCoefficients>(fit.relation.first).n, 0.792, 0.01);
  EXPECT_NEAR(std::get<hydrology::IdfCoefficients>(*fit.relation.second).n, 1.15, 0.01);
  // One set for the whole table misses it by far.
  EXPECT_GT(std::fabs(hydrology::fit_idf(table_of(rows)).worst.error), 0.05);
}

// The nine positions take the first, an inner and the last row with the first, an inner and the
// last column, since a wrong cell at the edge of the table can tilt a fit more than one inside it.
TEST(IdfFit, ACellMistypedByAFactorOfTenIsTheWorst) {
  for (std::size_t row : {std::size_t{0}, std::size_t{4}, std::size_t{13}}) {
    for (std::size_t column : {std::size_t{0}, std::size_t{2}, std::size_t{7}}) {
      // A fresh copy each time, so that exactly one cell is wrong. At row 4 and column 2, for
      // example, 86.60 becomes 866.0.
      Rows rows = tubarao;
      rows[row][column] *= 10;
      const hydrology::IdfFit fit = hydrology::fit_idf(table_of(rows));
      // A mistyped value is still positive, so the table is fitted and the cell reported, not
      // refused.
      ASSERT_TRUE(fit.fitted) << fit.problem;
      EXPECT_EQ(fit.worst.row, row);
      EXPECT_EQ(fit.worst.column, column);
      // The sign matters as well as the size: the printed value is ten times too large, so the fit
      // must lie well below it.
      EXPECT_LT(fit.worst.error, -0.5) << "the fit stays near the other cells";
    }
  }
}

// With one return period, T^m is a constant that k can absorb, so any m fits. Two durations give
// one ratio between them for two unknowns, b and n, so many pairs fit.
TEST(IdfFit, TablesThatCannotFixTheSetAreRefused) {
  struct Case {
    const char* name;
    hydrology::IntensityTable table;
    // Empty for a single range; only the last case sets a split.
    std::optional<double> a_partir_de;
    const char* problem;
  };
  // Repeated values are named as such, not counted as too few, although {10, 30, 30} has only two
  // distinct durations and {5, 5} one return period. The minimum of three durations holds for each
  // range: the last case has 14 in all, but only 720 and 1440 min from its split on.
  const Case cases[] = {
      {"one return period",
       {{10}, {5, 10, 15}, {{1}, {2}, {3}}},
       std::nullopt,
       "a tabela precisa de ao menos dois tempos de retorno (colunas) para fixar m"},
      {"one duration",
       {{2, 5}, {60}, {{40, 50}}},
       std::nullopt,
       "a tabela tem 1 duração: são precisas ao menos três para fixar b e n"},
      {"two durations",
       {{2, 5}, {10, 60}, {{90, 110}, {40, 50}}},
       std::nullopt,
       "a tabela tem 2 durações: são precisas ao menos três para fixar b e n"},
      {"a zero",
       {{2, 5}, {10, 30, 60}, {{90, 110}, {60, 0}, {40, 50}}},
       std::nullopt,
       "a intensidade de 30 min e 5 anos, 0, não é positiva: o ajuste toma logaritmos"},
      {"a negative",
       {{2, 5}, {10, 30, 60}, {{90, 110}, {60, 70}, {-40, 50}}},
       std::nullopt,
       "a intensidade de 60 min e 2 anos, -40, não é positiva: o ajuste toma logaritmos"},
      {"a repeated duration",
       {{2, 5}, {10, 30, 30}, {{90, 110}, {60, 70}, {40, 50}}},
       std::nullopt,
       "a duração 30 min aparece duas vezes"},
      {"a repeated return period",
       {{5, 5}, {10, 30, 60}, {{90, 110}, {60, 70}, {40, 50}}},
       std::nullopt,
       "o tempo de retorno 5 aparece duas vezes"},
      {"a return period of zero",
       {{0, 5}, {10, 30, 60}, {{90, 110}, {60, 70}, {40, 50}}},
       std::nullopt,
       "tempo de retorno 0 não é positivo"},
      {"a short row",
       {{2, 5}, {10, 30, 60}, {{90, 110}, {60}, {40, 50}}},
       std::nullopt,
       "a linha de 30 min não tem um valor por tempo de retorno"},
      {"a second range of two durations", table_of(tubarao), 720,
       "a faixa a partir de 720 min tem 2 durações: são precisas ao menos três para fixar b e n"},
  };
  for (const Case& c : cases) {
    // A refusal comes back as a result with `fitted` false and a reason in `problem`.
    const hydrology::IdfFit fit = hydrology::fit_idf(c.table, c.a_partir_de);
    EXPECT_FALSE(fit.fitted) << c.name;
    // The whole text is compared, so the place it names is tested too: the zero in the second row
    // and second column must be reported as 30 min and 5 years.
    EXPECT_EQ(fit.problem, c.problem) << c.name;
  }
}

}  // namespace
