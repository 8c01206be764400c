// The drawn figure read back from its SVG: the hyetograph's bars and line and
// the mass curve each stay inside the page, the two panels do not overlap,
// and every text stands on the page, whatever the storm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "grafico/storm_summary.h"
#include "grafico/svg_figure.h"

namespace {

// Starts inside out, so that the first point included sets all four sides. A single point leaves
// left equal to right and does not count as empty.
struct Box {
  double left = std::numeric_limits<double>::infinity();
  double top = std::numeric_limits<double>::infinity();
  double right = -std::numeric_limits<double>::infinity();
  double bottom = -std::numeric_limits<double>::infinity();
  bool empty() const { return left > right; }
  void include(double x, double y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  void include(const Box& other) {
    // An empty box holds infinities; taking its corners as points would stretch this box without
    // limit.
    if (other.empty()) return;
    include(other.left, other.top);
    include(other.right, other.bottom);
  }
};

// Built piece by piece: GCC 12 warns falsely on "text" + std::string.
std::string describe(const Box& box) {
  std::string text = "[";
  text.append(std::to_string(box.left)).append(", ").append(std::to_string(box.right));
  text.append("] x [").append(std::to_string(box.top)).append(", ");
  return text.append(std::to_string(box.bottom)).append("]");
}

// The value of attribute `name` in the element that starts at `at`.
std::string attribute(const std::string& svg, std::size_t at, const std::string& name) {
  // Bounds the search, so that an attribute of a later element is not taken for this one's.
  std::size_t end = svg.find('>', at);
  // The leading space keeps "d" from matching the end of "id". The space, the equals sign and the
  // quote are the 3 added to the name's length below.
  std::string key = " ";
  key.append(name).append("=\"");
  std::size_t found = svg.find(key, at);
  if (found == std::string::npos || found > end) return "";
  found += name.size() + 3;
  return svg.substr(found, svg.find('"', found) - found);
}

// Every point a path's outline passes through: moves and lines, absolute and
// relative, and the horizontal and vertical ones.
Box path_box(const std::string& d) {
  // For "M10 20h5v-3" the points are (10, 20), (15, 20) and (15, 17), which gives 10 to 15 across
  // and 17 to 20 down.
  Box box;
  double x = 0;
  double y = 0;
  char command = 'M';
  const char* at = d.c_str();
  // strtod moves `at` past the number it reads, so successive calls take successive numbers.
  auto number = [&at] { return std::strtod(at, const_cast<char**>(&at)); };
  while (*at != '\0') {
    if (*at == ' ' || *at == ',') {
      ++at;
      continue;
    }
    // A letter stays in force until the next one, so numbers may follow without repeating it.
    // Further pairs after M are lines in SVG, which makes no difference to the box.
    if (std::strchr("MmLlHhVvZz", *at) != nullptr) {
      command = *at++;
      continue;
    }
    switch (command) {
      case 'M':
      case 'L':
        x = number();
        y = number();
        break;
      case 'm':
      case 'l':
        x += number();
        y += number();
        break;
      case 'H': x = number(); break;
      case 'h': x += number(); break;
      case 'V': y = number(); break;
      case 'v': y += number(); break;
      // Reached when something other than a command letter follows Z or z. Nothing is consumed
      // here, so the return is what ends the loop.
      default: ADD_FAILURE() << "unexpected path data: " << at; return box;
    }
    box.include(x, y);
  }
  return box;
}

// The outline of the paths with these ids.
Box paths_box(const std::string& svg, const std::vector<std::string>& ids) {
  Box box;
  for (const std::string& id : ids) {
    std::string key = "id=\"";
    key.append(id).append("\"");
    std::size_t at = svg.find(key);
    // An absent id adds nothing; if no path adds a point, the box stays empty and the caller has
    // to check for that.
    if (at == std::string::npos) continue;
    // Steps back to the start of the element, because attribute() only searches forwards and d may
    // stand before id.
    at = svg.rfind('<', at);
    box.include(path_box(attribute(svg, at, "d")));
  }
  return box;
}

struct Page {
  double width = 0;
  double height = 0;
};

Page page_of(const std::string& svg) {
  std::string view = attribute(svg, svg.find("<svg"), "viewBox");
  Page page;
  // The literal zeros require the page to start at the origin, which inside() takes for granted.
  // On a mismatch the height stays 0, and the panel test stops there.
  if (std::sscanf(view.c_str(), "0 0 %lf %lf", &page.width, &page.height) != 2)
    ADD_FAILURE() << "no viewBox from the origin: " << view;
  return page;
}

bool inside(const Box& box, const Page& page) {
  return box.left >= 0 && box.top >= 0 && box.right <= page.width && box.bottom <= page.height;
}

// The comparisons are strict, so boxes that merely share an edge do not overlap.
bool overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

struct StormCase {
  const char* name;
  std::vector<double> depths;  // a step of 10 minutes each, the first row 0
  std::size_t nan_at = 0;      // a depth made NaN there, when not 0
};

std::vector<double> long_storm() {
  std::vector<double> depths(5001);
  // Depths cycle from 0 to 0.96 every 97 rows, with one peak of 40.75 at row 2500 standing far
  // above the rest.
  for (std::size_t i = 1; i < depths.size(); ++i)
    depths[i] = 0.01 * static_cast<double>(i % 97) + (i == 2500 ? 40 : 0);
  return depths;
}

// The depths below zero total -30, so their running fractions are about 0.17, -0.23, 1.1 and 1:
// the mass curve leaves the range 0 to 1 on both sides. The huge storm totals 4e300, still a
// finite double.
const StormCase storm_cases[] = {
    {"the worked example", {0, 7.2, 6.0, 9.0, 15.0, 43.8, 39.0}},
    {"one step", {0, 120}},
    {"depths below zero", {0, -5, 12, -40, 3}},
    {"all depths zero", {0, 0, 0, 0}},
    {"a tiny storm", {0, 1e-300, 2e-300}},
    {"a huge storm", {0, 1e300, 3e300}},
    {"5000 steps, grouped", long_storm()},
    {"a value that is not finite", {0, 7.2, 6.0, 9.0, 15.0, 43.8, 39.0}, 3},
};

std::string figure_of(const StormCase& c) {
  grafico::StormAccumulator accumulator(c.depths.size());
  double total = 0;
  for (double depth : c.depths) total += depth;
  double cumulative = 0;
  // Needs at least two depths, as the time fraction divides by this count.
  std::size_t steps = c.depths.size() - 1;
  for (std::size_t i = 0; i < c.depths.size(); ++i) {
    // Only the depth handed over becomes NaN. The running sum keeps the real value, so the mass
    // curve stays finite.
    double depth = i == c.nan_at && i != 0 ? std::nan("") : c.depths[i];
    cumulative += c.depths[i];
    // A total of zero would otherwise give 0 / 0, a NaN in every row.
    double fraction = total != 0 ? cumulative / total : 0;
    accumulator.add({static_cast<double>(i) / static_cast<double>(steps), fraction},
                    {10.0 * static_cast<double>(i), depth});
  }
  return grafico::svg_figure(accumulator.summary(), {"pluvo.dat", "hietograma_pluvo.dat", ""});
}

TEST(FigurePanels, StayOnThePageApartFromEachOther) {
  for (const StormCase& c : storm_cases) {
    SCOPED_TRACE(c.name);
    std::string svg = figure_of(c);
    Page page = page_of(svg);
    ASSERT_GT(page.width, 0);
    ASSERT_GT(page.height, 0);
    Box hyetograph = paths_box(svg, {"barras", "acumulada"});
    Box mass_curve = paths_box(svg, {"curva"});
    // These must come first: an empty box, with its reversed infinities, passes inside() and never
    // overlaps, so a figure without paths would satisfy the checks below.
    ASSERT_FALSE(hyetograph.empty());
    ASSERT_FALSE(mass_curve.empty());
    EXPECT_TRUE(inside(hyetograph, page)) << describe(hyetograph);
    EXPECT_TRUE(inside(mass_curve, page)) << describe(mass_curve);
    EXPECT_FALSE(overlap(hyetograph, mass_curve))
        << describe(hyetograph) << " and " << describe(mass_curve);
  }
}

TEST(FigurePanels, EveryTextStandsOnThePage) {
  for (const StormCase& c : storm_cases) {
    SCOPED_TRACE(c.name);
    std::string svg = figure_of(c);
    Page page = page_of(svg);
    int texts = 0;
    for (std::size_t at = svg.find("<text "); at != std::string::npos;
         at = svg.find("<text ", at + 1)) {
      ++texts;
      // Placed by its x and y, or by a translation (turned texts).
      double x = -1;
      // Starting at -1 makes a text whose translation cannot be read fail the position check too.
      // A missing y attribute reads as 0, which the strict lower bound on y rejects.
      double y = -1;
      std::string transform = attribute(svg, at, "transform");
      if (transform.empty()) {
        x = std::strtod(attribute(svg, at, "x").c_str(), nullptr);
        y = std::strtod(attribute(svg, at, "y").c_str(), nullptr);
      } else if (std::sscanf(transform.c_str(), "translate(%lf %lf)", &x, &y) != 2) {
        ADD_FAILURE() << "a text placed by " << transform;
      }
      EXPECT_TRUE(x >= 0 && x <= page.width && y > 0 && y <= page.height)
          << svg.substr(at, svg.find('<', at + 1) - at);
    }
    // Without this, a figure with no text would pass, since the loop would check nothing.
    EXPECT_GT(texts, 0);
  }
}

}  // namespace
