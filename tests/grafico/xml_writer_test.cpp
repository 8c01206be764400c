/*
 * Drives XmlWriter through small documents held in a string and checks the text and the elements
 * left open. Misplaced end tags are tried in death tests, where the platform has them. The last
 * test covers the number formatting shared by path data, transforms and lists of lengths.
 */
#include "grafico/xml_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(XmlWriter, EscapesTagsAndAttributesAndNestsElements) {
  std::string out;
  grafico::XmlWriter xml(out);
  xml.start("svg", {{"width", "180mm"}, {"data-name", "a<b>&\"c'"}});
  xml.element("line", {{"x1", 1.5}, {"y1", -0.0001}, {"x2", 12.3456}, {"y2", 1e3}});
  xml.element("text", {{"x", 24.0}}, "Tubarão & <Florianópolis>");
  xml.start("g", std::vector<grafico::XmlAttribute>{{"fill", "#fff"}});
  xml.element("title", {}, "");
  xml.end("g");
  xml.end("svg");
  // Numbers are rounded to three decimals without trailing zeros: 12.3456 becomes 12.346, and
  // -0.0001 becomes 0 with no minus sign. An element with empty text closes itself.
  EXPECT_EQ(out,
            "<svg width=\"180mm\" data-name=\"a&lt;b&gt;&amp;&quot;c&apos;\">\n"
            "<line x1=\"1.5\" y1=\"0\" x2=\"12.346\" y2=\"1000\"/>\n"
            "<text x=\"24\">Tubarão &amp; &lt;Florianópolis&gt;</text>\n"
            "<g fill=\"#fff\">\n"
            "<title/>\n"
            "</g>\n"
            "</svg>\n");
  EXPECT_TRUE(xml.open().empty());
}

TEST(XmlWriter, CloseEndsEverythingUpToTheElementNamed) {
  std::string out;
  grafico::XmlWriter xml(out);
  xml.start("svg");
  xml.start("g");
  xml.start("g");
  xml.close("svg");
  EXPECT_TRUE(xml.open().empty());
  EXPECT_EQ(out, "<svg>\n<g>\n<g>\n</g>\n</g>\n</svg>\n");
}

// A tag that does not close what is open is the program's fault: it stops,
// saying which, in every build.
TEST(XmlWriter, AMisplacedEndTagStopsTheProgram) {
#if GTEST_HAS_DEATH_TEST && !defined(_WIN32) && !defined(__EMSCRIPTEN__)
  // Runs the binary anew for the child process instead of only forking, which is sound even if
  // threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Opens svg and then g before the wrong call, so g is the innermost element. The parameter is a
  // plain function pointer, so the lambdas passed must capture nothing.
  auto misuse = [](void (*wrong)(grafico::XmlWriter&)) {
    std::string out;
    grafico::XmlWriter xml(out);
    xml.start("svg");
    xml.start("g");
    wrong(xml);
  };
  EXPECT_DEATH(misuse([](grafico::XmlWriter& xml) { xml.end("svg"); }),
               "</svg> does not close <g>");
  EXPECT_DEATH(misuse([](grafico::XmlWriter& xml) { xml.close("text"); }), "<text> is not open");
  // close() has already ended both elements, so nothing is open and the message names an empty
  // tag.
  EXPECT_DEATH(misuse([](grafico::XmlWriter& xml) {
                 xml.close("svg");
                 xml.end("svg");
               }),
               "</svg> does not close <>");
#else
  GTEST_SKIP() << "no death tests on this platform";
#endif
}

TEST(PathData, WritesCommandsWithTheDocumentsNumbers) {
  grafico::PathData bars;
  EXPECT_TRUE(bars.empty());
  bars.move_to(24, 130.0001).horizontal_by(5.25).vertical_by(-80).horizontal_by(-5.25).close();
  bars.move_to(1e-9, 2).line_to(3.14159, -0.5);
  // Capitals are absolute positions and small letters are offsets; 1e-9 rounds to 0.
  EXPECT_EQ(bars.text(), "M24 130h5.25v-80h-5.25zM0 2L3.142 -0.5");
  // The outer parentheses keep the macro from splitting at the commas in the braces. A rotation of
  // zero is left out.
  EXPECT_EQ((grafico::Transform{12.5, 90, -90}.text()), "translate(12.5 90) rotate(-90)");
  EXPECT_EQ((grafico::Transform{1, 2, 0}.text()), "translate(1 2)");
  EXPECT_EQ(grafico::XmlAttribute::lengths("viewBox", {0, 0, 180, 213.333333}).value,
            "0 0 180 213.333");
}

}  // namespace
