// The figure's colours against WCAG's contrast ratio: 3:1 for the bars and
// the line against white and against each other, 4.5:1 for text; and apart
// in grey print.
#include "grafico/figure_colours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

struct Rgb {
  double r, g, b;
};

Rgb rgb_of(const char* hex) {
  long value = std::strtol(hex + 1, nullptr, 16);
  return {static_cast<double>((value >> 16) & 0xFF), static_cast<double>((value >> 8) & 0xFF),
          static_cast<double>(value & 0xFF)};
}

// sRGB's relative luminance, as WCAG 2 defines it.
double luminance(const char* hex) {
  auto linear = [](double channel) {
    double c = channel / 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  Rgb c = rgb_of(hex);
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(const char* a, const char* b) {
  double la = luminance(a);
  double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The grey a printer makes of a colour (ITU-R BT.601 luma), 0 to 255.
double grey(const char* hex) {
  Rgb c = rgb_of(hex);
  return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

TEST(FigureColours, GraphicsReachThreeToOneAndTextFourAndAHalf) {
  namespace colour = grafico::colour;
  struct Pair {
    const char* what;
    const char* a;
    const char* b;
    double least;
  };
  const Pair pairs[] = {
      {"bars on white", colour::bars, colour::page, 3},
      {"cumulative line on white", colour::cumulative, colour::page, 3},
      {"cumulative line over the bars", colour::cumulative, colour::bars, 3},
      {"the bars' axis text", colour::bar_text, colour::page, 4.5},
      {"ink", colour::ink, colour::page, 4.5},
      {"soft ink", colour::soft_ink, colour::page, 4.5},
      {"notes", colour::note_ink, colour::page, 4.5},
      {"faint ink: the footer and the uniform rain", colour::faint_ink, colour::page, 4.5},
  };
  for (const Pair& p : pairs) {
    EXPECT_GE(contrast(p.a, p.b), p.least) << p.what << ": " << contrast(p.a, p.b);
  }
  // In grey print the line and the bars stay far apart, and the bars apart
  // from the page.
  EXPECT_GT(grey(colour::bars) - grey(colour::cumulative), 60);
  EXPECT_GT(grey(colour::page) - grey(colour::bars), 100);
}

}  // namespace
