#include "grafico/xml_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct XmlCase {
  std::string text;
  std::string escaped;
};

#define FFFD "\xEF\xBF\xBD"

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
