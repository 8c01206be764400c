// The figure's texts measured by a client of its own: Inkscape's
// --query-all gives every element's box on the page, and every text must be
// inside it and clear of every other text, whatever the title and the width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "grafico/figure_wording.h"
#include "grafico_test/program_runner.h"
#include "support/require_tool.h"

namespace {

using grafico_test::Folder;
using grafico_test::Result;

std::string inkscape_missing() {
  if (!grafico_test::have_command("inkscape")) {
    return "Inkscape is not installed (Debian: apt-get install inkscape; .ci/run installs it)";
  }
  return "";
}

struct Box {
  std::string id;
  double left, top, width, height;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
};

// "id,x,y,width,height" a line, the document's root first, in pixels.
std::vector<Box> boxes_of(const std::string& listing) {
  std::vector<Box> boxes;
  std::istringstream lines(listing);
  std::string line;
  while (std::getline(lines, line)) {
    Box box;
    char id[256];
    if (std::sscanf(line.c_str(), "%255[^,],%lf,%lf,%lf,%lf", id, &box.left, &box.top, &box.width,
                    &box.height) == 5) {
      box.id = id;
      boxes.push_back(box);
    }
  }
  return boxes;
}

std::string repeated(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

const std::string long_title =
    "Bacia do Rio Tubarão \u2014 TR 25 anos, duração 120 min, estudo de macrodrenagem da área "
    "urbana central";

struct Case {
  const char* name;
  const char* answers;
  std::vector<std::string> arguments;
  bool shortened;  // the title is shortened, and standard error says so
};

const Case cases[] = {
    {"the worked example", grafico_test::worked_answers, {}, false},
    {"56 capital Ms", grafico_test::worked_answers, {"--titulo=" + repeated("M", 56)}, true},
    {"10 000 capital As with an acute",
     grafico_test::worked_answers,
     {"--titulo=" + repeated("\u00C1", 10000)},
     true},
    {"a title of 101 characters", "1\n25\n120\n5\n0\n", {"--titulo=" + long_title}, false},
    {"Tubarão at 160 mm", "1\n25\n120\n5\n0\n", {"--largura=160", "--titulo=" + long_title}, false},
    {"60 in 7 at 120 mm, with its note", "0\n120 0 0 0\n10\n60\n7\n0\n", {"--largura=120"}, false},
    {"60 in 7 with no title block", "0\n120 0 0 0\n10\n60\n7\n0\n", {"--titulo="}, false},
    {"Tubarão, 1440 minutes in steps of 1, at 160 mm",
     "1\n25\n1440\n1\n0\n",
     {"--largura=160"},
     false},
    {"100 000 intervals at 400 mm", "0\n120 0 0 0\n10\n100000\n1\n0\n", {"--largura=400"}, false},
};

// Inkscape's boxes of the figure's texts: each on the page, none over
// another.
void expect_texts_on_the_page_and_apart(const Folder& folder) {
  Result query =
      grafico_test::run(folder, "inkscape", {"--query-all", folder.file("hietograma_pluvo.svg")});
  ASSERT_EQ(query.status, 0) << query.err;
  std::vector<Box> boxes = boxes_of(query.out);
  ASSERT_GT(boxes.size(), 20u) << query.out;
  const Box page = boxes.front();
  std::vector<Box> texts;
  for (const Box& box : boxes) {
    if (box.id.rfind("text", 0) == 0) texts.push_back(box);
  }
  ASSERT_GT(texts.size(), 20u);
  for (const Box& t : texts) {
    EXPECT_GE(t.left, page.left) << t.id;
    EXPECT_GE(t.top, page.top) << t.id;
    EXPECT_LE(t.right(), page.right()) << t.id;
    EXPECT_LE(t.bottom(), page.bottom()) << t.id;
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const Box& a = texts[i];
      const Box& b = texts[j];
      bool apart =
          a.right() <= b.left || b.right() <= a.left || a.bottom() <= b.top || b.bottom() <= a.top;
      EXPECT_TRUE(apart) << a.id << " and " << b.id << " overlap";
    }
  }
}

TEST(FigureInInkscape, EveryTextIsOnThePageAndClearOfTheOthers) {
  REQUIRE_TOOL(inkscape_missing());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    ASSERT_EQ(grafico_test::run_pluvo(folder, c.answers).status, 0);
    Result drawn = grafico_test::run_grafico(folder, c.arguments);
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    const std::string warning =
        "pluvo-grafico: aviso: " + grafico::shortened_title_warning() + "\n";
    EXPECT_EQ(drawn.err.find(warning) != std::string::npos, c.shortened) << drawn.err;
    std::string svg = folder.read("hietograma_pluvo.svg");
    // The document's title keeps the whole text.
    if (!c.arguments.empty() && c.arguments.back().rfind("--titulo=", 0) == 0 &&
        c.arguments.back().size() > 9) {
      EXPECT_NE(svg.find("<title>" + c.arguments.back().substr(9) + "</title>"), std::string::npos);
    }
    // No text under 2.5 mm, whatever the width.
    for (std::size_t at = svg.find(" font-size=\""); at != std::string::npos;
         at = svg.find(" font-size=\"", at + 1)) {
      EXPECT_GE(std::strtod(svg.c_str() + at + 12, nullptr), 2.5);
    }
    expect_texts_on_the_page_and_apart(folder);
  }
}

// The six storms of these tests at the widths of a report's text column and
// of a page: every text whole, nothing said on standard error of a text
// shortened, every text on the page and clear of the others.
TEST(FigureInInkscape, EveryWidthFrom120MmLaysOutWhole) {
  REQUIRE_TOOL(inkscape_missing());
  const char* storms[] = {grafico_test::worked_answers,   "1\n25\n120\n5\n0\n",
                          "0\n120 0 0 0\n10\n60\n7\n0\n", "1\n25\n60\n90\n0\n",
                          "1\n25\n1440\n1\n0\n",          "1\n100\n90\n7\n0\n"};
  for (const char* storm : storms) {
    Folder folder;
    ASSERT_EQ(grafico_test::run_pluvo(folder, storm).status, 0);
    for (double width : {120.0, 125.0, 140.0, 160.0, 180.0}) {
      SCOPED_TRACE(std::to_string(width) + " mm, answers " + storm);
      Result drawn = grafico_test::run_grafico(folder, {"--largura=" + std::to_string(width)});
      ASSERT_EQ(drawn.status, 0) << drawn.err;
      EXPECT_EQ(drawn.err.find("encurtado"), std::string::npos) << drawn.err;
      std::string svg = folder.read("hietograma_pluvo.svg");
      EXPECT_EQ(svg.find("\u2026"), std::string::npos) << "a text cut on the page";
      expect_texts_on_the_page_and_apart(folder);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// The numbers of a path's data, in order: "M1 2L3 4" gives 1, 2, 3, 4.
std::vector<double> path_numbers(const std::string& d) {
  std::vector<double> numbers;
  const char* at = d.c_str();
  while (*at != 0) {
    if (*at == 'M' || *at == 'L' || *at == ' ') {
      ++at;
      continue;
    }
    char* end = nullptr;
    numbers.push_back(std::strtod(at, &end));
    if (end == at) break;
    at = end;
  }
  return numbers;
}

std::string attribute_of(const std::string& svg, std::size_t at, const std::string& name) {
  std::size_t found = svg.find(" " + name + "=\"", at);
  if (found == std::string::npos || found > svg.find('>', at)) return "";
  std::size_t begin = found + name.size() + 3;
  return svg.substr(begin, svg.find('"', begin) - begin);
}

// The bars' rectangles of the figure's path, "M x y h w v h h -w z" each.
std::vector<Box> bars_of(const std::string& svg) {
  std::vector<Box> bars;
  std::size_t at = svg.find("id=\"barras\"");
  if (at == std::string::npos) return bars;
  std::string d = attribute_of(svg, svg.rfind('<', at), "d");
  for (std::size_t m = d.find('M'); m != std::string::npos; m = d.find('M', m + 1)) {
    Box bar;
    if (std::sscanf(d.c_str() + m, "M%lf %lfh%lfv%lf", &bar.left, &bar.top, &bar.width,
                    &bar.height) == 4) {
      bars.push_back(bar);
    }
  }
  return bars;
}

void expect_peak_label_over_its_bar(const Folder& folder, double width) {
  std::string svg = folder.read("hietograma_pluvo.svg");
  Result query =
      grafico_test::run(folder, "inkscape", {"--query-all", folder.file("hietograma_pluvo.svg")});
  ASSERT_EQ(query.status, 0) << query.err;
  std::vector<Box> boxes = boxes_of(query.out);
  ASSERT_FALSE(boxes.empty());
  // Pixels of 96 an inch to the document's millimetres.
  const double mm = width / boxes.front().width;
  const Box* label = nullptr;
  for (const Box& box : boxes) {
    if (box.id == "rotulo-do-pico") label = &box;
  }
  ASSERT_NE(label, nullptr) << query.out;
  const double left = label->left * mm, right = label->right() * mm;
  const double top = label->top * mm, bottom = label->bottom() * mm;

  std::vector<Box> bars = bars_of(svg);
  ASSERT_FALSE(bars.empty());
  const Box* tallest = &bars.front();
  for (const Box& bar : bars) {
    if (bar.top < tallest->top) tallest = &bar;
  }
  const double middle = tallest->left + tallest->width / 2;
  EXPECT_LT(left, middle);
  EXPECT_GT(right, middle);
  EXPECT_LE(bottom, tallest->top);
  // A label's rise, 1.5 mm, and the glyphs' room below the baseline.
  std::size_t leader = svg.find("id=\"guia-do-pico\"");
  if (tallest->top - bottom > 2.5) {
    ASSERT_NE(leader, std::string::npos)
        << "a label " << tallest->top - bottom << " mm above its bar, with no leader";
    std::size_t element = svg.rfind('<', leader);
    EXPECT_NEAR(std::strtod(attribute_of(svg, element, "x1").c_str(), nullptr), middle, 0.01);
    EXPECT_NEAR(std::strtod(attribute_of(svg, element, "y1").c_str(), nullptr), tallest->top, 1);
    EXPECT_NEAR(std::strtod(attribute_of(svg, element, "y2").c_str(), nullptr), bottom, 1);
  }

  std::size_t line = svg.find("id=\"acumulada\"");
  ASSERT_NE(line, std::string::npos);
  std::vector<double> points = path_numbers(attribute_of(svg, svg.rfind('<', line), "d"));
  ASSERT_GE(points.size(), 2u);
  for (std::size_t i = 2; i + 1 < points.size(); i += 2) {
    for (double t = 0; t <= 1; t += 1.0 / 512) {
      double x = points[i - 2] + t * (points[i] - points[i - 2]);
      double y = points[i - 1] + t * (points[i + 1] - points[i - 1]);
      EXPECT_FALSE(x > left && x < right && y > top && y < bottom)
          << "the line crosses the label at " << x << ", " << y;
    }
  }
  // The hyetograph's grid: the first group of lines.
  std::size_t group = svg.find("<g shape-rendering");
  std::size_t group_end = svg.find("</g>", group);
  int grid_lines = 0;
  for (std::size_t at = svg.find("<line", group); at < group_end; at = svg.find("<line", at + 1)) {
    double y = std::strtod(attribute_of(svg, at, "y1").c_str(), nullptr);
    EXPECT_FALSE(y > top && y < bottom) << "a grid line at " << y << " crosses the label";
    ++grid_lines;
  }
  EXPECT_GE(grid_lines, 3);
}

// The tallest bar's label, as Inkscape finds its box, is crossed by no part
// of the cumulative line and by no grid line: in the 60-in-7 storm the line
// runs where the label would stand above the bar, in Tubarão's the top grid
// line does. It stands over the bar it names, across the bar's middle and
// above its top, and a leader joins the two when it stands higher than a
// label's rise: at every width.
TEST(FigureInInkscape, ThePeakLabelStandsOverItsBarClearOfTheLineAndTheGrid) {
  REQUIRE_TOOL(inkscape_missing());
  const char* storms[] = {grafico_test::worked_answers, "0\n120 0 0 0\n10\n60\n7\n0\n",
                          "1\n25\n120\n5\n0\n",         "2\n25\n120\n5\n0\n",
                          "1\n2\n60\n10\n0\n",          "1\n25\n60\n90\n0\n"};
  for (const char* storm : storms) {
    Folder folder;
    ASSERT_EQ(grafico_test::run_pluvo(folder, storm).status, 0);
    for (double width : {120.0, 125.0, 140.0, 160.0, 180.0}) {
      SCOPED_TRACE(std::to_string(width) + " mm, answers " + storm);
      ASSERT_EQ(grafico_test::run_grafico(folder, {"--largura=" + std::to_string(width)}).status,
                0);
      expect_peak_label_over_its_bar(folder, width);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// The box Inkscape gives the element of `id` in the figure `name`, in the
// document's millimetres.
Box box_in_millimetres(const Folder& folder, const std::string& name, const std::string& id,
                       double width) {
  Result query = grafico_test::run(folder, "inkscape", {"--query-all", folder.file(name)});
  EXPECT_EQ(query.status, 0) << query.err;
  std::vector<Box> boxes = boxes_of(query.out);
  for (const Box& box : boxes) {
    if (box.id != id) continue;
    const double mm = width / boxes.front().width;  // pixels of 96 an inch
    return {id, box.left * mm, box.top * mm, box.width * mm, box.height * mm};
  }
  ADD_FAILURE() << "no " << id << " in " << query.out;
  return {id, 0, 0, 0, 0};
}

// Whether any point of the segments between `points` (x, y, x, y, ...)
// falls inside the box, sampled 512 times a segment.
bool crosses(const std::vector<double>& points, const Box& box) {
  for (std::size_t i = 2; i + 1 < points.size(); i += 2) {
    for (double t = 0; t <= 1; t += 1.0 / 512) {
      double x = points[i - 2] + t * (points[i] - points[i - 2]);
      double y = points[i - 1] + t * (points[i + 1] - points[i - 1]);
      if (x > box.left && x < box.right() && y > box.top && y < box.bottom()) return true;
    }
  }
  return false;
}

void expect_uniform_label_clear(const Folder& folder, const std::string& name, double width) {
  std::string svg = folder.read(name);
  const Box label = box_in_millimetres(folder, name, "rotulo-uniforme", width);
  ASSERT_GT(label.width, 10) << "the label is drawn";
  std::size_t curve = svg.find("id=\"curva\"");
  ASSERT_NE(curve, std::string::npos);
  std::vector<double> points = path_numbers(attribute_of(svg, svg.rfind('<', curve), "d"));
  ASSERT_GE(points.size(), 4u);
  EXPECT_FALSE(crosses(points, label)) << "the mass curve crosses the label";
  // The dashed line of uniform rain, drawn after the curve.
  std::size_t dashed = svg.rfind('<', svg.find("stroke-dasharray", curve));
  std::vector<double> line;
  for (const char* end : {"x1", "y1", "x2", "y2"}) {
    line.push_back(std::strtod(attribute_of(svg, dashed, end).c_str(), nullptr));
  }
  EXPECT_FALSE(crosses(line, label)) << "the uniform line crosses its label";
  // Beside it: within a line's height of it, so that it names that line.
  const double corners[][2] = {{label.left, label.top},
                               {label.right(), label.top},
                               {label.left, label.bottom()},
                               {label.right(), label.bottom()}};
  const double dx = line[2] - line[0], dy = line[3] - line[1];
  double nearest = 1e9;
  for (const auto& c : corners) {
    const double along =
        std::clamp(((c[0] - line[0]) * dx + (c[1] - line[1]) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    nearest =
        std::min(nearest, std::hypot(c[0] - line[0] - along * dx, c[1] - line[1] - along * dy));
  }
  EXPECT_LT(nearest, 3) << "the label stands " << nearest << " mm from its line";
}

// The uniform rain's label, as Inkscape finds its box, is crossed by no part
// of the mass curve and not by its own dashed line, which it stands beside:
// at every width, for the storms of these tests (at 120 and 125 mm the
// label stood across its line in all of them, and in the one-interval
// storm the curve crossed it) and for the study's patterns, whose curves
// rise early (the first quartile, Chicago's peak at 0,375) or in the middle
// (alternating blocks).
TEST(FigureInInkscape, TheUniformRainLabelStandsBesideItsLineClearOfTheCurve) {
  REQUIRE_TOOL(inkscape_missing());
  const char* storms[] = {grafico_test::worked_answers,   "1\n25\n120\n5\n0\n",
                          "0\n120 0 0 0\n10\n60\n7\n0\n", "1\n25\n60\n90\n0\n",
                          "1\n25\n1440\n1\n0\n",          "1\n100\n90\n7\n0\n"};
  const double widths[] = {120, 125, 140, 160, 180};
  for (const char* storm : storms) {
    Folder folder;
    ASSERT_EQ(grafico_test::run_pluvo(folder, storm).status, 0);
    for (double width : widths) {
      SCOPED_TRACE(std::to_string(width) + " mm, answers " + storm);
      ASSERT_EQ(grafico_test::run_grafico(folder, {"--largura=" + std::to_string(width)}).status,
                0);
      expect_uniform_label_clear(folder, "hietograma_pluvo.svg", width);
      if (::testing::Test::HasFailure()) return;
    }
  }
  for (const char* pattern : {"huff1", "huff4", "blocos", "chicago"}) {
    for (double width : widths) {
      SCOPED_TRACE(std::to_string(width) + " mm, " + pattern);
      Folder folder;
      Result study = grafico_test::run(
          folder, PLUVO_ESTUDO_EXECUTABLE,
          {"--municipio=tubarao", "--tr=25", "--duracao=120", "--intervalo=5",
           std::string("--metodo=") + pattern, "--largura=" + std::to_string(width)});
      ASSERT_EQ(study.status, 0) << study.err;
      expect_uniform_label_clear(folder, "T25_D120.svg", width);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// The two below read the SVG's own text and need no Inkscape: the same
// storms and titles as the measures above, as the program writes them.

// A key figure's detail too long for its column at 160 mm goes on two
// lines, parted between its parts, rather than cut.
TEST(FigureText, AKeyFiguresLongDetailTakesTwoLines) {
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder, "1\n25\n1440\n1\n0\n").status, 0);
  ASSERT_EQ(grafico_test::run_grafico(folder, {"--largura=160"}).status, 0);
  std::string svg = folder.read("hietograma_pluvo.svg");
  EXPECT_NE(svg.find(">de 1152 a 1153 min</text>"), std::string::npos);
  EXPECT_NE(svg.find(">25,58 mm/h</text>"), std::string::npos);
  EXPECT_EQ(svg.find("\u2026"), std::string::npos);
}

// The title of 101 characters is broken at blanks, "120 min" on one line,
// and drawn whole; an empty title leaves out the title block.
TEST(FigureText, TitlesBreakAtBlanksAndAnEmptyOneLeavesTheBlockOut) {
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder, "1\n25\n120\n5\n0\n").status, 0);
  ASSERT_EQ(grafico_test::run_grafico(folder, {"--titulo=" + long_title}).status, 0);
  std::string svg = folder.read("hietograma_pluvo.svg");
  std::string drawn;
  for (std::size_t at = svg.find("font-weight=\"bold\">"); at != std::string::npos;
       at = svg.find("font-weight=\"bold\">", at + 1)) {
    std::size_t begin = svg.find('>', at) + 1;
    std::string line = svg.substr(begin, svg.find("</text>", begin) - begin);
    if (line.rfind("Curva de massa", 0) == 0 || line.find(" mm") + 3 == line.size() ||
        line.find(" min") + 4 == line.size()) {
      // A key figure or the mass curve's title.
      if (!drawn.empty()) break;
      continue;
    }
    EXPECT_NE(line.back(), ' ');
    EXPECT_EQ(line.find("120\u00A0"), std::string::npos);
    drawn += (drawn.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(drawn, long_title);
  EXPECT_NE(svg.find("120 min,"), std::string::npos);

  Result untitled = grafico_test::run_grafico(folder, {"--titulo="});
  ASSERT_EQ(untitled.status, 0) << untitled.err;
  std::string bare = folder.read("hietograma_pluvo.svg");
  EXPECT_NE(bare.find("<title>Hietograma de projeto</title>"), std::string::npos);
  EXPECT_EQ(bare.find(">Hietograma de projeto</text>"), std::string::npos);
  EXPECT_EQ(bare.find(">Duração 120 min"), std::string::npos);
  EXPECT_NE(bare.find("height=\"221mm\""), std::string::npos);
}

// The README's way to a picture for a word processor: Inkscape's export at
// 300 dots an inch writes the picture's size in a pHYs chunk, 11 811 dots a
// metre (300 / 0.0254, rounded), so that Writer and Word place it at the
// figure's millimetres rather than at 96 dots an inch.
TEST(FigureInInkscape, APngAt300DotsAnInchCarriesItsSize) {
  REQUIRE_TOOL(inkscape_missing());
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder, "1\n25\n120\n5\n0\n").status, 0);
  ASSERT_EQ(grafico_test::run_grafico(folder, {"--largura=120"}).status, 0);
  Result png =
      grafico_test::run(folder, "inkscape",
                        {"--export-type=png", "--export-dpi=300",
                         "--export-filename=hietograma_pluvo.png", "hietograma_pluvo.svg"});
  ASSERT_EQ(png.status, 0) << png.err;
  std::string image = folder.read("hietograma_pluvo.png");
  ASSERT_GT(image.size(), 33u);
  ASSERT_EQ(image.substr(12, 4), "IHDR");
  auto big_endian = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      value = value << 8 | static_cast<unsigned char>(image[at + i]);
    }
    return value;
  };
  EXPECT_NEAR(big_endian(16), 120 / 25.4 * 300, 1);
  // The chunks after the header, each its length, type, data and CRC.
  bool physical = false;
  for (std::size_t at = 8; at + 8 <= image.size(); at += 12 + big_endian(at)) {
    if (image.substr(at + 4, 4) != "pHYs") continue;
    physical = true;
    EXPECT_EQ(big_endian(at + 8), 11811u);
    EXPECT_EQ(big_endian(at + 12), 11811u);
    EXPECT_EQ(image[at + 16], 1) << "the unit is not the metre";
  }
  EXPECT_TRUE(physical) << "no pHYs chunk: a word processor takes 96 dots an inch";
}

}  // namespace
