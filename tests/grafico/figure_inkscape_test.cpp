// The figure's texts measured by a client of its own: Inkscape's
// --query-all gives every element's box on the page, and every text must be
// inside it and clear of every other text, whatever the title and the width.
#include <gtest/gtest.h>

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
        bool apart = a.right() <= b.left || b.right() <= a.left || a.bottom() <= b.top ||
                     b.bottom() <= a.top;
        EXPECT_TRUE(apart) << a.id << " and " << b.id << " overlap";
      }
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

// The tallest bar's label, as Inkscape finds its box, is crossed by no part
// of the cumulative line and by no grid line: in the 60-in-7 storm the line
// runs where the label would stand above the bar, in Tubarão's the top grid
// line does.
TEST(FigureInInkscape, ThePeakLabelKeepsClearOfTheLineAndTheGrid) {
  REQUIRE_TOOL(inkscape_missing());
  const char* storms[] = {grafico_test::worked_answers, "0\n120 0 0 0\n10\n60\n7\n0\n",
                          "1\n25\n120\n5\n0\n", "2\n25\n120\n5\n0\n", "1\n2\n60\n10\n0\n"};
  for (const char* storm : storms) {
    SCOPED_TRACE(storm);
    Folder folder;
    ASSERT_EQ(grafico_test::run_pluvo(folder, storm).status, 0);
    ASSERT_EQ(grafico_test::run_grafico(folder).status, 0);
    std::string svg = folder.read("hietograma_pluvo.svg");
    Result query =
        grafico_test::run(folder, "inkscape", {"--query-all", folder.file("hietograma_pluvo.svg")});
    ASSERT_EQ(query.status, 0) << query.err;
    std::vector<Box> boxes = boxes_of(query.out);
    ASSERT_FALSE(boxes.empty());
    // Pixels of 96 an inch to the document's millimetres.
    const double mm = 180 / boxes.front().width;
    const Box* label = nullptr;
    for (const Box& box : boxes) {
      if (box.id == "rotulo-do-pico") label = &box;
    }
    ASSERT_NE(label, nullptr) << query.out;
    const double left = label->left * mm, right = label->right() * mm;
    const double top = label->top * mm, bottom = label->bottom() * mm;

    std::size_t line = svg.find("id=\"acumulada\"");
    ASSERT_NE(line, std::string::npos);
    std::vector<double> points = path_numbers(attribute_of(svg, svg.rfind('<', line), "d"));
    ASSERT_GE(points.size(), 4u);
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
    for (std::size_t at = svg.find("<line", group); at < group_end;
         at = svg.find("<line", at + 1)) {
      double y = std::strtod(attribute_of(svg, at, "y1").c_str(), nullptr);
      EXPECT_FALSE(y > top && y < bottom) << "a grid line at " << y << " crosses the label";
      ++grid_lines;
    }
    EXPECT_GE(grid_lines, 3);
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

}  // namespace
