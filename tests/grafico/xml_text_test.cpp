/*
 * Passes strings through xml_text and compares the escaped results, then has XmlWriter build small
 * documents in a string and compares them whole. The escaping cases cover markup, control
 * characters and malformed UTF-8. The writer's open() must be empty once the outermost element is
 * ended.
 */
#include "grafico/xml_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct XmlCase {
  // A std::string because one case holds a NUL in its middle, where a C string would end.
  std::string text;
  std::string escaped;
};

// The UTF-8 bytes of U+FFFD, as a macro so that it joins the literals beside it.
#define FFFD "\xEF\xBF\xBD"

// Invalid bytes are replaced one for one: a surrogate's three bytes give three marks. A valid
// character after a broken sequence is kept.
const XmlCase xml_cases[] = {
    {"pluvo.dat", "pluvo.dat"},
    {"Precipitação (mm)", "Precipitação (mm)"},
    {"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&apos;"},
    {"tab\there", "tab\there"},
    {"line\nfeed", "line" FFFD "feed"},
    {std::string("nul\0x", 5), "nul" FFFD "x"},
    {"\xC3", FFFD},                      // cut sequence
    {"\xC3(", FFFD "("},                 // bad continuation
    {"\xC0\xAF", FFFD FFFD},             // overlong
    {"\xED\xA0\x80", FFFD FFFD FFFD},    // a surrogate
    {"\xEF\xBF\xBE", FFFD FFFD FFFD},    // U+FFFE
    {"\xF4\x90\x80\x80", FFFD FFFD FFFD FFFD},  // beyond U+10FFFF
    {"\xF0\x9F\x8C\xA7", "\xF0\x9F\x8C\xA7"},    // a four-byte character
    {"\xFF", FFFD},
};

TEST(XmlText, EscapesMarkupAndReplacesWhatXmlCannotHold) {
  for (const XmlCase& c : xml_cases) {
    SCOPED_TRACE(c.escaped);
    EXPECT_EQ(grafico::xml_text(c.text), c.escaped);
  }
}

}  // namespace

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

TEST(XmlWriter, AnEndTagMustCloseTheInnermostElement) {
  std::string out;
  grafico::XmlWriter xml(out);
  xml.start("svg");
  xml.start("g");
  EXPECT_THROW(xml.end("svg"), std::logic_error);
  EXPECT_THROW(xml.close("text"), std::logic_error);
  // close() ends everything up to the element named.
  xml.start("g");
  // Three elements are open here, svg and two g, so one call writes three end tags.
  xml.close("svg");
  EXPECT_TRUE(xml.open().empty());
  EXPECT_EQ(out, "<svg>\n<g>\n<g>\n</g>\n</g>\n</svg>\n");
  EXPECT_THROW(xml.end("svg"), std::logic_error);
}

}  // namespace
