// The measure of the figure's text: DejaVu Sans's advances with a margin,
// lines broken at blanks with units kept by their numbers, texts fitted by
// size and then cut.
#include "grafico/text_measure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using grafico::text_width;

// DejaVu Sans's advances in its 2048 units per em, as its hmtx gives them.
double ems(double units) { return units / 2048 * (1 + grafico::stand_in_margin); }

TEST(TextMeasure, WidthsAreTheFontsAdvancesWithTheMargin) {
  struct WidthCase {
    const char* text;
    bool bold;
    double units;
  };
  const WidthCase cases[] = {
      {"", false, 0},
      {"M", false, 1767},
      {"M", true, 2038},
      {"120", false, 3 * 1303},
      {"a b", false, 1255 + 651 + 1300},
      {"\u2026", false, 2048},
      {"\u00C1", true, 1585},
      // A character the table lacks counts an em; a stray byte is drawn as
      // the replacement character.
      {"\u4E2D", false, 2048},
      {"\xFF", false, 2100},
      // Measured as the documents show them (the markup's rule): a control
      // as one replacement character a byte, DEL and C1 too, and the
      // non-characters U+FFFE and U+FFFF, which XML excludes, as malformed
      // bytes, three of them.
      {"\x1B", false, 2100},
      {"\x7F", false, 2100},
      {"\xC2\x85", false, 2 * 2100},
      {"a\xEF\xBF\xBE", false, 1255 + 3 * 2100},
      {"\xEF\xBF\xBF", true, 3 * 2280},
  };
  for (const WidthCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_NEAR(text_width(c.text, 3, c.bold), 3 * ems(c.units), 1e-9);
  }
}

TEST(TextMeasure, LinesBreakAtBlanksOnlyAndKeepUnitsWithTheirNumbers) {
  struct WrapCase {
    const char* text;
    double width;  // at size 1
    std::vector<std::string> lines;
    bool shortened;
  };
  const WrapCase cases[] = {
      {"", 10, {""}, false},
      {"curto", 10, {"curto"}, false},
      {"Tempo desde o início da chuva", 10, {"Tempo desde o", "início da chuva"}, false},
      // "120 min" goes to the next line whole.
      {"chuva de 120 min", 6, {"chuva de", "120 min"}, false},
      {"TR 25 anos, 120 mm/h.", 6, {"TR", "25 anos,", "120 mm/h."}, false},
      // A number and its unit too wide for a line are cut as one.
      {"1,5 \u00D7 10\u2079 mm", 5, {"1,5 \u00D7 1\u2026"}, true},
      // A path too long for a line breaks after its separators.
      {"/uma/pasta/muito/longa/pluvo.dat", 10, {"/uma/pasta/muito/", "longa/pluvo.dat"}, false},
      {"a /uma/pasta/muito/longa/pluvo.dat",
       10,
       {"a /uma/pasta/", "muito/longa/", "pluvo.dat"},
       false},
      // A word with nowhere to break is cut, and said so.
      {"MMMMMMMMMMMMMMMMMMMM", 10, {"MMMMMMMMM\u2026"}, true},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.text);
    grafico::WrappedText wrapped = grafico::wrap_text(c.text, c.width, 1);
    EXPECT_EQ(wrapped.lines, c.lines);
    EXPECT_EQ(wrapped.shortened, c.shortened);
    if (c.shortened) continue;
    for (const std::string& line : wrapped.lines) EXPECT_LE(text_width(line, 1), c.width);
  }
}

// A program's name and its version go to the next line together, as a
// number and its unit do; a number with a single point is no version. Each
// width is just wider than the start that would have stayed behind.
TEST(TextMeasure, ANameKeepsItsVersion) {
  struct VersionCase {
    const char* text;
    const char* left_behind;  // the line the name would have ended
    std::vector<std::string> lines;
  };
  const VersionCase cases[] = {
      {"feito por pluvo-estudo 1.0.0",
       "feito por pluvo-estudo",
       {"feito por", "pluvo-estudo 1.0.0"}},
      {"dados \u00B7 pluvo-grafico 1.0.0",
       "dados \u00B7 pluvo-grafico",
       {"dados \u00B7", "pluvo-grafico 1.0.0"}},
      {"de Huff 1.0", "de Huff", {"de Huff", "1.0"}},
      {"de Huff 1.0.", "de Huff", {"de Huff", "1.0."}},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(c.text);
    const double width = text_width(c.left_behind, 1) + 0.01;
    EXPECT_EQ(grafico::wrap_text(c.text, width, 1).lines, c.lines);
  }
}

// A symbol, its equals sign and its value (with the value's unit) go to the
// next line together, in the bold of a title. Each width is just wider than
// the line the sign would otherwise have ended; the lines are the greedy
// packing of the groups, worked by hand.
TEST(TextMeasure, ASymbolKeepsItsValue) {
  struct SymbolCase {
    const char* text;
    const char* left_behind;  // the line that would have ended at the sign
    std::vector<std::string> lines;
  };
  const SymbolCase cases[] = {
      {"Tubarão, SC: T = 100 anos, 120 min",
       "Tubarão, SC: T =",
       {"Tubarão, SC:", "T = 100 anos,", "120 min"}},
      {"São José dos Campos: T = 100 anos, 120 min",
       "São José dos Campos: T",
       {"São José dos Campos:", "T = 100 anos, 120 min"}},
      {"Blumenau (SC): D = 60 min, \u0394t = 5 min, T = 100 anos",
       "Blumenau (SC): D = 60 min, \u0394t =",
       {"Blumenau (SC): D = 60 min,", "\u0394t = 5 min, T = 100 anos"}},
      {"Chuva de projeto: T = 100 anos, 1440 min, t = 10 min",
       "Chuva de projeto: T = 100 anos, 1440 min, t",
       {"Chuva de projeto: T = 100 anos, 1440 min,", "t = 10 min"}},
  };
  for (const SymbolCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " | " + c.left_behind);
    const double width = text_width(c.left_behind, 1, true) + 0.01;
    EXPECT_EQ(grafico::wrap_text(c.text, width, 1, true).lines, c.lines);
  }
}

// At no width from a title's narrowest to its widest does a line end at an
// equals sign or at the symbol before one.
TEST(TextMeasure, NoWidthSplitsASymbolFromItsValue) {
  const char* titles[] = {"Tubarão: T = 100 anos, 120 min",
                          "Joinville \u2014 bacia do rio Cachoeira: T = 25 anos, D = 120 min",
                          "Blumenau (SC): D = 60 min, \u0394t = 5 min, T = 100 anos"};
  for (const char* title : titles) {
    for (double width = 10; width <= 40; width += 0.125) {
      SCOPED_TRACE(std::string(title) + " at " + std::to_string(width));
      const std::vector<std::string> lines = grafico::wrap_text(title, width, 1, true).lines;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        EXPECT_FALSE(line.size() >= 2 && line.substr(line.size() - 2) == " =") << line;
        EXPECT_FALSE(line.rfind("= ", 0) == 0) << line;
      }
      if (::testing::Test::HasFailure()) return;
    }
  }
}

TEST(TextMeasure, LinesPastTheLastAreCutWithAnEllipsis) {
  grafico::WrappedText wrapped =
      grafico::wrap_text("uma duas três quatro cinco seis sete oito", 10, 1, false, 2);
  ASSERT_EQ(wrapped.lines.size(), 2u);
  EXPECT_TRUE(wrapped.shortened);
  EXPECT_EQ(wrapped.lines[0], "uma duas três");
  EXPECT_EQ(wrapped.lines[1].substr(wrapped.lines[1].size() - 3), "\u2026");
  EXPECT_LE(text_width(wrapped.lines[1], 1), 10);
  // Ten thousand capitals are cut in one pass, to the line.
  std::string capitals;
  for (int i = 0; i < 10000; ++i) capitals += "\u00C1";
  grafico::WrappedText cut = grafico::wrap_text(capitals, 152, 4.48, true, 2);
  ASSERT_EQ(cut.lines.size(), 1u);
  EXPECT_TRUE(cut.shortened);
  EXPECT_LE(text_width(cut.lines[0], 4.48, true), 152);
  EXPECT_GT(text_width(cut.lines[0] + "\u00C1", 4.48, true), 152);
}

TEST(TextMeasure, TextIsFittedBySizeThenCut) {
  grafico::FittedText same = grafico::fit_text("120 mm", 50, 5.6, 3.2);
  EXPECT_EQ(same.text, "120 mm");
  EXPECT_EQ(same.size, 5.6);
  EXPECT_FALSE(same.shortened);
  const std::string huge = "1,797 \u00D7 10\u00B3\u2070\u2078 mm";
  grafico::FittedText smaller = grafico::fit_text(huge, 40, 5.6, 3.2);
  EXPECT_EQ(smaller.text, huge);
  EXPECT_LT(smaller.size, 5.6);
  // As large as fits, to the micrometre the document writes sizes in.
  EXPECT_LE(text_width(smaller.text, smaller.size), 40);
  EXPECT_GT(text_width(smaller.text, smaller.size + 0.001), 40);
  grafico::FittedText cut = grafico::fit_text(std::string(100, 'x'), 50, 5.6, 3.2);
  EXPECT_EQ(cut.size, 3.2);
  EXPECT_TRUE(cut.shortened);
  EXPECT_LE(text_width(cut.text, cut.size), 50);
  EXPECT_EQ(cut.text.substr(cut.text.size() - 3), "\u2026");
  // Never below the figure's smallest text.
  EXPECT_EQ(grafico::fit_text(std::string(100, 'x'), 50, 3, 1).size, grafico::smallest_text);
}

}  // namespace
