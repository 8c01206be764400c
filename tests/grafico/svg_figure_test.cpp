// The figure drawn straight from summaries: whatever finite values the
// tables hold, the document is well-formed and every coordinate a finite
// number; and its texts say what the storm is.
#include "grafico/svg_figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "grafico/svg_check.h"

namespace {

using grafico::Row;

constexpr double largest = std::numeric_limits<double>::max();
constexpr double smallest = std::numeric_limits<double>::denorm_min();
constexpr double inf = std::numeric_limits<double>::infinity();

struct Table {
  const char* name;
  std::vector<Row> curve;
  std::vector<Row> hyetograph;
};

grafico::StormSummary summary_of(const Table& table) {
  grafico::StormAccumulator accumulator(table.hyetograph.size());
  for (std::size_t i = 0; i < table.hyetograph.size(); ++i) {
    accumulator.add(table.curve[i], table.hyetograph[i]);
  }
  return accumulator.summary();
}

// `steps` steps of `interval` from time 0, each of `depth`, with an even
// mass curve.
Table even_storm(const char* name, std::size_t steps, double interval, double depth) {
  Table table{name, {{0, 0}}, {{0, 0}}};
  for (std::size_t i = 1; i <= steps; ++i) {
    double fraction = static_cast<double>(i) / static_cast<double>(steps);
    table.curve.push_back({fraction, fraction});
    table.hyetograph.push_back({static_cast<double>(i) * interval, depth});
  }
  return table;
}

// The longest run of digits in the character data of the document.
std::size_t longest_digit_run(const std::string& svg) {
  std::size_t longest = 0;
  std::size_t run = 0;
  bool in_tag = false;
  for (char c : svg) {
    if (c == '<') in_tag = true;
    if (!in_tag && c >= '0' && c <= '9') {
      ++run;
      if (run > longest) longest = run;
    } else {
      run = 0;
    }
    if (c == '>') in_tag = false;
  }
  return longest;
}

std::vector<Table> extreme_tables() {
  std::vector<Table> tables;
  // pluvo's table for 1.7e308 minutes in steps of 1.7e307: the depths
  // overflow to infinity, the times run to the top of the range.
  Table overflowing{"times up to 1.7e308, infinite depths", {{0, 0}}, {{0, 0}}};
  for (int i = 1; i <= 10; ++i) {
    overflowing.curve.push_back({i / 10.0, i / 10.0});
    overflowing.hyetograph.push_back({1.7e307 * i, inf});
  }
  tables.push_back(overflowing);
  tables.push_back(even_storm("depths of the largest double", 6, 10, largest));
  tables.push_back(even_storm("times and depths of the largest double", 3, largest / 3, largest));
  tables.push_back(even_storm("subnormal steps", 4, smallest, smallest));
  tables.push_back(even_storm("one subnormal step", 1, 2e-323, 5e-324));
  tables.push_back(even_storm("negative depths of the largest double", 4, 1, -largest));
  Table mixed{"depths from the lowest to the largest double", {{0, 0}, {0.5, -1}, {1, 1}},
              {{0, 0}, {1, -largest}, {2, largest}}};
  tables.push_back(mixed);
  Table far{"times far from zero", {{0, 0}, {0.5, 0.5}, {1, 1}},
            {{-largest, 1}, {largest / 2, 1}, {largest, 1}}};
  tables.push_back(far);
  Table fractions{"fractions of the largest double", {{0, 0}, {largest, -largest}, {-largest, 1}},
                  {{0, 0}, {1, 1}, {2, 1}}};
  tables.push_back(fractions);
  return tables;
}

TEST(SvgFigure, ExtremeFiniteValuesGiveFiniteCoordinatesAndShortLabels) {
  for (const Table& table : extreme_tables()) {
    SCOPED_TRACE(table.name);
    std::string svg = grafico::svg_figure(summary_of(table), {"pluvo.dat", "hietograma_pluvo.dat", {}});
    EXPECT_EQ(grafico_test::svg_problem(svg), "");
    // Labels of large or small numbers are written with a power of ten.
    EXPECT_LE(longest_digit_run(svg), 17u);
  }
}

}  // namespace
