// The run as a host calls it (the page's module does): the size of the
// figure it wrote comes with the run, so that the host never reads the SVG
// back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "grafico/command_line.h"
#include "grafico/program.h"
#include "support/temporary_folder.h"

namespace {

using support::TemporaryFolder;

// A record as pluvo writes it: a blank, two fields of 25, the line's end.
// The values here are short decimals, which the fields write as they are.
std::string record(const char* first, const char* second) {
  std::string bytes;
  for (const std::string text : {first, second}) {
    bytes.append(26 - text.size(), ' ');
    bytes += text;
  }
  bytes += "\r\n";
  return bytes;
}

// A storm of two 5-minute steps of 3 mm and 1 mm.
void write_storm(const TemporaryFolder& folder) {
  folder.write("curva.dat", record("0", "0") + record("0.5", "0.75") + record("1", "1"));
  folder.write("hietograma.dat", record("0", "0") + record("5", "3") + record("10", "1"));
}

grafico::Options options_in(const TemporaryFolder& folder) {
  grafico::Options options;
  options.curve = folder.file("curva.dat");
  options.hyetograph = folder.file("hietograma.dat");
  options.output_folder = folder.path();
  return options;
}

// The number the written root's attribute `name` states, in mm.
double stated(const std::string& svg, const std::string& name) {
  std::size_t root = svg.find("<svg ");
  std::size_t at = svg.find(" " + name + "=\"", root);
  return at == std::string::npos ? -1 : std::strtod(svg.c_str() + at + name.size() + 3, nullptr);
}

}  // namespace

// Expected: the width asked, and the written root's own width and height
// (a length is written to the micrometre).
TEST(Draw, HandsOverTheSizeOfTheFigureItWrote) {
  TemporaryFolder folder;
  write_storm(folder);
  grafico::Options options = options_in(folder);
  options.width = 150;
  grafico::FigureSize size;
  ASSERT_EQ(grafico::draw(options, nullptr, &size), grafico::exit_success);
  const std::string svg = folder.read(grafico::default_output_name + std::string(".svg"));
  EXPECT_EQ(size.width, 150);
  EXPECT_NEAR(size.width, stated(svg, "width"), 5e-4) << svg.substr(0, 300);
  EXPECT_NEAR(size.height, stated(svg, "height"), 5e-4) << svg.substr(0, 300);
  EXPECT_GT(size.height, 0);
}

// No figure written, no size: a run for the SWMM block alone, and a run
// that stops at a missing table.
TEST(Draw, HandsOverNoSizeWithoutAFigure) {
  TemporaryFolder folder;
  write_storm(folder);
  grafico::Options swmm_alone = options_in(folder);
  swmm_alone.figure = false;
  swmm_alone.spreadsheet = false;
  swmm_alone.swmm = true;
  grafico::Options missing = options_in(folder);
  missing.curve = folder.file("nenhuma.dat");
  for (const grafico::Options& options : {swmm_alone, missing}) {
    grafico::FigureSize size{.width = -1, .height = -1};
    grafico::draw(options, nullptr, &size);
    EXPECT_EQ(size.width, -1);
    EXPECT_EQ(size.height, -1);
  }
  EXPECT_FALSE(folder.exists(grafico::default_output_name + std::string(".svg")));
}
