// The figure as a report's author uses it: the SVG inserted into a
// LibreOffice document and exported to PDF. LibreOffice measures text its
// own way; every word must still be inside the page and clear of every
// other word, as poppler's pdftotext finds them in LibreOffice's own PDF.
// And librsvg makes of it the PNG and the PDF the README tells of.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "grafico/record_parser.h"
#include "grafico/storm_summary.h"
#include "grafico/svg_figure.h"
#include "grafico_test/folder_summary.h"
#include "grafico_test/program_runner.h"
#include "support/require_tool.h"

namespace {

using grafico_test::Folder;
using grafico_test::Result;

std::string office_missing() {
  if (!grafico_test::have_command("soffice")) {
    return "LibreOffice is not installed (Debian: apt-get install libreoffice-draw-nogui; "
           ".ci/run installs it)";
  }
  // Draw's SVG import, which the Calc-only packages lack.
  if (!std::filesystem::exists("/usr/lib/libreoffice/program/libsvgfilterlo.so") &&
      !std::filesystem::exists("/usr/lib64/libreoffice/program/libsvgfilterlo.so")) {
    return "LibreOffice Draw is not installed, and with it the SVG import (Debian: apt-get "
           "install libreoffice-draw-nogui; .ci/run installs it)";
  }
  if (!grafico_test::have_command("pdftotext")) {
    return "pdftotext is not installed (Debian: apt-get install poppler-utils; .ci/run installs "
           "it)";
  }
  return "";
}

struct Word {
  double left, top, right, bottom;
  std::string text;
};

struct Page {
  double width = 0;
  double height = 0;
  std::vector<Word> words;
};

// The number in the attribute `name` of the element that starts at `at`.
double attribute(const std::string& text, std::size_t at, const std::string& name) {
  std::size_t found = text.find(" " + name + "=\"", at);
  if (found == std::string::npos) return -1;
  return std::strtod(text.c_str() + found + name.size() + 3, nullptr);
}

// The words of pdftotext -bbox's page, in points.
Page words_of(const std::string& bbox) {
  Page page;
  std::size_t at = bbox.find("<page ");
  if (at == std::string::npos) return page;
  page.width = attribute(bbox, at, "width");
  page.height = attribute(bbox, at, "height");
  for (at = bbox.find("<word ", at); at != std::string::npos; at = bbox.find("<word ", at + 1)) {
    std::size_t begin = bbox.find('>', at) + 1;
    std::size_t end = bbox.find("</word>", begin);
    page.words.push_back({attribute(bbox, at, "xMin"), attribute(bbox, at, "yMin"),
                          attribute(bbox, at, "xMax"), attribute(bbox, at, "yMax"),
                          bbox.substr(begin, end - begin)});
  }
  return page;
}

// LibreOffice Draw's PDF of the figure, through a profile of its own.
Page office_pdf_words(const Folder& folder, std::string& log) {
  Folder profile;
  Result convert = grafico_test::run(
      folder, "timeout",
      {"180", "soffice", "-env:UserInstallation=file://" + profile.path(), "--headless",
       "--convert-to", "pdf", "--outdir", folder.path(), folder.file("hietograma_pluvo.svg")});
  log = convert.out + convert.err;
  if (!folder.exists("hietograma_pluvo.pdf")) return {};
  Result text =
      grafico_test::run(folder, "pdftotext", {"-bbox", folder.file("hietograma_pluvo.pdf"), "-"});
  log += text.err;
  return words_of(text.out);
}

struct Storm {
  const char* name;
  const char* answers;
  bool long_names = false;  // the tables in folders of long names, with NaN
  const char* title = "";   // drawn through the library with this title
  double width = 180;       // and at this width
  bool title_block = true;
};

const Storm storms[] = {
    {"Tubarão, T = 25, t = 120, interval 5", "1\n25\n120\n5\n0\n"},
    {"60 minutes in steps of 7", "0\n120 0 0 0\n10\n60\n7\n0\n"},
    {"1440 minutes in steps of 1", "0\n120 0 0 0\n10\n1440\n1\n0\n"},
    {"the worked example", grafico_test::worked_answers},
    {"one interval", "0\n120 0 0 0\n10\n10\n10\n0\n"},
    {"a storm of zero duration, with NaN", "0\n120 0 0 0\n10\n0\n10\n0\n"},
    {"100 000 intervals, grouped", "0\n120 0 0 0\n10\n100000\n1\n0\n"},
    {"NaN, tables named by long paths", "0\n120 0 0 0\n10\n0\n10\n0\n", true},
    {"Tubarão with a title of two lines", "1\n25\n120\n5\n0\n", false,
     "Bacia do rio Tubarão, trecho urbano entre as pontes: tempo de retorno de 25 anos, "
     "chuva de 120 minutos"},
    {"60 in 7 with a title too long for two lines", "0\n120 0 0 0\n10\n60\n7\n0\n", false,
     "Memorial de cálculo da drenagem urbana do município, bacia do rio Tubarão, trecho entre "
     "as pontes, sub-bacia 3, tempo de retorno de 25 anos, chuva de projeto de 60 minutos em "
     "intervalos de 7 minutos, revisão 3"},
    {"Tubarão 160 mm wide with a title of 101 characters", "1\n25\n120\n5\n0\n", false,
     "Bacia do Rio Tubarão \u2014 TR 25 anos, duração 120 min, estudo de macrodrenagem da área "
     "urbana central",
     160},
    {"60 in 7, 120 mm wide, with no title block", "0\n120 0 0 0\n10\n60\n7\n0\n", false, "", 120,
     false},
};

// The figure of the tables in `folder` with a title, as the program would
// draw it, through the library.
void draw_with_title(const Folder& folder, const Storm& storm) {
  folder.write("hietograma_pluvo.svg",
               grafico::svg_figure(grafico_test::summary_of_files(folder),
                                   {"pluvo.dat", "hietograma_pluvo.dat", storm.title,
                                    storm.title_block, storm.width}));
}

// The page's height in millimetres, as the document gives it.
double height_of(const std::string& svg) {
  std::size_t at = svg.find(" height=\"");
  return at == std::string::npos ? 0 : std::strtod(svg.c_str() + at + 9, nullptr);
}

// Folders of long names, as a project's tree may have.
const std::string long_folder =
    "projeto_de_drenagem_da_bacia_do_rio_tubarao_trecho_urbano/memorial_de_calculo_revisao_3";

TEST(FigureInLibreOffice, EveryWordIsOnThePageAndClearOfTheOthers) {
  REQUIRE_TOOL(office_missing());
  for (const Storm& storm : storms) {
    SCOPED_TRACE(storm.name);
    Folder folder;
    ASSERT_EQ(grafico_test::run_pluvo(folder, storm.answers).status, 0);
    std::vector<std::string> arguments;
    if (storm.long_names) {
      std::filesystem::create_directories(folder.file(long_folder));
      for (const char* name : {"pluvo.dat", "hietograma_pluvo.dat"}) {
        std::filesystem::rename(folder.file(name), folder.file(long_folder + "/" + name));
        arguments.push_back(folder.file(long_folder + "/" + name));
      }
    }
    if (*storm.title != 0 || storm.width != 180 || !storm.title_block) {
      draw_with_title(folder, storm);
    } else {
      Result result = grafico_test::run_grafico(folder, arguments);
      ASSERT_EQ(result.status, 0) << result.err;
    }
    std::string log;
    Page page = office_pdf_words(folder, log);
    ASSERT_GT(page.words.size(), 50u) << log;
    // The page's size, in points, and a little for LibreOffice's rounding.
    double height = height_of(folder.read("hietograma_pluvo.svg"));
    if (storm.width == 180 && storm.title_block) {
      EXPECT_EQ(height, 240);
    }
    EXPECT_NEAR(page.width, storm.width / 25.4 * 72, 2);
    EXPECT_NEAR(page.height, height / 25.4 * 72, 2);
    // The title and the identity are there as words.
    std::string all;
    for (const Word& w : page.words) all += w.text + " ";
    std::string title =
        *storm.title != 0 ? std::string(storm.title).substr(0, 20) : "Hietograma de projeto";
    if (storm.title_block) {
      EXPECT_NE(all.find(title), std::string::npos) << all;
    }
    EXPECT_NE(all.find("Duração"), std::string::npos) << all;
    for (const Word& w : page.words) {
      EXPECT_GE(w.left, 0) << w.text;
      EXPECT_GE(w.top, 0) << w.text;
      EXPECT_LE(w.right, page.width) << w.text;
      EXPECT_LE(w.bottom, page.height) << w.text;
    }
    // Boxes that share more than a hundredth of a point each way overlap.
    constexpr double touch = 0.01;
    for (std::size_t i = 0; i < page.words.size(); ++i) {
      for (std::size_t j = i + 1; j < page.words.size(); ++j) {
        const Word& a = page.words[i];
        const Word& b = page.words[j];
        double across = std::min(a.right, b.right) - std::max(a.left, b.left);
        double down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
        EXPECT_FALSE(across > touch && down > touch)
            << "'" << a.text << "' and '" << b.text << "' overlap by " << across << " by " << down
            << " pt";
      }
    }
  }
}

}  // namespace

namespace {

// The README's way to a picture for a word processor and to a PDF for
// LaTeX: librsvg at 300 dots an inch keeps the page's size in millimetres.
TEST(FigureThroughLibrsvg, GivesAPngAt300DotsAnInchAndAPdfOfThePagesSize) {
  REQUIRE_TOOL(grafico_test::have_command("rsvg-convert")
                   ? std::string()
                   : "rsvg-convert is not installed (Debian: apt-get install librsvg2-bin; "
                     ".ci/run installs it)");
  REQUIRE_TOOL(grafico_test::have_command("pdfinfo")
                   ? std::string()
                   : "pdfinfo is not installed (Debian: apt-get install poppler-utils)");
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder, "1\n25\n120\n5\n0\n").status, 0);
  ASSERT_EQ(grafico_test::run_grafico(folder, {"--largura=160"}).status, 0);
  Result png = grafico_test::run(
      folder, "rsvg-convert",
      {"-d", "300", "-p", "300", "hietograma_pluvo.svg", "-o", "hietograma_pluvo.png"});
  ASSERT_EQ(png.status, 0) << png.err;
  std::string image = folder.read("hietograma_pluvo.png");
  ASSERT_GT(image.size(), 24u);
  ASSERT_EQ(image.substr(12, 4), "IHDR");
  auto big_endian = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      value = value << 8 | static_cast<unsigned char>(image[at + i]);
    }
    return static_cast<double>(value);
  };
  // 160 mm by 213.333 mm at 300 dots an inch.
  EXPECT_NEAR(big_endian(16), 160 / 25.4 * 300, 1);
  EXPECT_NEAR(big_endian(20), 160 * 4.0 / 3 / 25.4 * 300, 1);

  Result pdf = grafico_test::run(
      folder, "rsvg-convert", {"-f", "pdf", "hietograma_pluvo.svg", "-o", "hietograma_pluvo.pdf"});
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  Result info = grafico_test::run(folder, "pdfinfo", {"hietograma_pluvo.pdf"});
  ASSERT_EQ(info.status, 0) << info.err;
  std::size_t size = info.out.find("Page size:");
  ASSERT_NE(size, std::string::npos) << info.out;
  double width = 0;
  double height = 0;
  ASSERT_EQ(std::sscanf(info.out.c_str() + size, "Page size: %lf x %lf", &width, &height), 2);
  EXPECT_NEAR(width, 160 / 25.4 * 72, 1);
  EXPECT_NEAR(height, 160 * 4.0 / 3 / 25.4 * 72, 1);
}

}  // namespace
