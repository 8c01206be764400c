// The PNG a report carries in place of its figure: read whole, refused when
// it is no PNG, and held against the figure's size. The files are made here,
// a signature and an IHDR chunk as the PNG standard lays them out; the
// resolutions are worked by hand (pixels over inches of the figure's width).
#include "grafico/report_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/temporary_folder.h"

namespace {

// A PNG's first bytes, a width and a height in its header; its data and CRC
// are not read.
std::string png_of(std::uint32_t width, std::uint32_t height) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
  for (std::uint32_t value : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) {
      bytes += static_cast<char>((value >> shift) & 0xff);
    }
  }
  bytes += std::string("\x08\x06\0\0\0", 5) + "CRC!";
  return bytes;
}

TEST(ReportPicture, ReadsAPngsSizeAndRefusesWhatIsNone) {
  support::TemporaryFolder folder;
  folder.write("f.png", png_of(2126, 2835));
  grafico::ReportPicture picture;
  std::string problem;
  ASSERT_TRUE(grafico::read_report_picture(folder.file("f.png"), picture, problem)) << problem;
  EXPECT_EQ(picture.width, 2126u);
  EXPECT_EQ(picture.height, 2835u);
  EXPECT_EQ(picture.bytes, png_of(2126, 2835));

  struct Case {
    const char* name;
    std::string bytes;
    const char* problem;  // after the quoted name
  };
  const Case cases[] = {
      {"svg.png", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", " não é um arquivo PNG"},
      {"short.png", png_of(10, 10).substr(0, 20), " não é um arquivo PNG"},
      {"empty.png", "", " não é um arquivo PNG"},
      {"zero.png", png_of(0, 10), " não é um arquivo PNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.write(c.name, c.bytes);
    grafico::ReportPicture refused;
    ASSERT_FALSE(grafico::read_report_picture(folder.file(c.name), refused, problem));
    std::string expected(1, '\'');
    expected.append(folder.file(c.name)).append("'").append(c.problem);
    EXPECT_EQ(problem, expected);
  }
  ASSERT_FALSE(grafico::read_report_picture(folder.file("none.png"), picture, problem));
  EXPECT_EQ(problem, "a figura em PNG '" + folder.file("none.png") + "' não existe");
  ASSERT_FALSE(grafico::read_report_picture(folder.path(), picture, problem));
  EXPECT_NE(problem.find("não é um arquivo comum"), std::string::npos) << problem;
}

TEST(ReportPicture, StandsForAFigureOfItsShapeAtThreeHundredDotsAnInch) {
  struct Case {
    std::uint32_t width;
    std::uint32_t height;
    grafico::FigureSize size;
    const char* problem;  // empty: taken
  };
  const Case cases[] = {
      // 180 mm at 300 dpi: 2125.98 pixels, librsvg's 2126 by 2835
      {2126, 2835, {180, 240}, ""},
      {2125, 2833, {180, 240}, ""},  // a pixel short, its rounding
      {4252, 5669, {180, 240}, ""},  // 600 dpi
      {1890, 2520, {160, 213.333}, ""},
      // the shape of another figure: without its title block, or at 120 mm
      {2126,
       2600,
       {180, 240},
       "a figura em PNG 'f.png' tem 2126 × 2600 pixels, outra proporção que a da figura (180,0 "
       "× 240,0 mm): faça-a da figura desta execução, com as mesmas opções"},
      // 96 dpi: 180 / 25.4 × 96 = 680.3 pixels
      {680,
       907,
       {180, 240},
       "a figura em PNG 'f.png' tem 96,0 pontos por polegada na largura da figura (180,0 mm); o "
       "relatório pede 300 ou mais (rsvg-convert -d 300 -p 300)"},
      // 2124 over 7.0866 inches: 299.7 dpi, two pixels short
      {2124,
       2832,
       {180, 240},
       "a figura em PNG 'f.png' tem 299,7 pontos por polegada na largura da figura (180,0 mm); o "
       "relatório pede 300 ou mais (rsvg-convert -d 300 -p 300)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    grafico::ReportPicture picture;
    picture.width = c.width;
    picture.height = c.height;
    EXPECT_EQ(grafico::picture_fit_problem(picture, "f.png", c.size), c.problem);
  }
}

}  // namespace
