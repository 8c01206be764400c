#include "grafico/markup_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "grafico/base64.h"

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
    {"\xC3", FFFD},                             // cut sequence
    {"\xC3(", FFFD "("},                        // bad continuation
    {"\xC0\xAF", FFFD FFFD},                    // overlong
    {"\xED\xA0\x80", FFFD FFFD FFFD},           // a surrogate
    {"\xEF\xBF\xBE", FFFD FFFD FFFD},           // U+FFFE
    {"\xF4\x90\x80\x80", FFFD FFFD FFFD FFFD},  // beyond U+10FFFF
    {"\xF0\x9F\x8C\xA7", "\xF0\x9F\x8C\xA7"},   // a four-byte character
    {"\xFF", FFFD},
};

TEST(XmlText, EscapesMarkupAndReplacesWhatXmlCannotHold) {
  for (const XmlCase& c : xml_cases) {
    SCOPED_TRACE(c.escaped);
    EXPECT_EQ(grafico::xml_text(c.text), c.escaped);
  }
}

// The report's HTML: the markup characters escaped, every other byte kept,
// the apostrophe too (its attributes are in double quotes).
struct HtmlCase {
  std::string text;
  std::string escaped;
};

const HtmlCase html_cases[] = {
    {"Precipitação (mm)", "Precipitação (mm)"},
    {"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c'"},
    {"&amp;", "&amp;amp;"},
    {"line\nfeed\t", "line\nfeed\t"},
    {"\xC3(\xFF", "\xC3(\xFF"},
    {std::string("nul\0x", 5), std::string("nul\0x", 5)},
};

TEST(HtmlText, EscapesMarkupAndKeepsEveryOtherByte) {
  for (const HtmlCase& c : html_cases) {
    SCOPED_TRACE(c.escaped);
    EXPECT_EQ(grafico::html_text(c.text), c.escaped);
  }
}

// RFC 4648's test vectors, then every byte value through a full group.
TEST(Base64, EncodesTheStandardVectorsAndEveryByte) {
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xFF\xFE\x00", 3), "//4A"},
      {std::string("\0", 1), "AA=="},
  };
  for (const auto& [bytes, encoded] : vectors) {
    SCOPED_TRACE(encoded);
    EXPECT_EQ(grafico::base64(bytes), encoded);
  }
  // Each digit's six bits in turn: 0x00 0x10 0x83 0x10 0x51 0x87 ... is the
  // alphabet itself.
  std::string alphabet_bytes;
  for (unsigned digit = 0; digit < 64; digit += 4) {
    std::uint32_t group = digit << 18 | (digit + 1) << 12 | (digit + 2) << 6 | (digit + 3);
    alphabet_bytes += static_cast<char>(group >> 16);
    alphabet_bytes += static_cast<char>((group >> 8) & 0xFF);
    alphabet_bytes += static_cast<char>(group & 0xFF);
  }
  EXPECT_EQ(grafico::base64(alphabet_bytes),
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
}

}  // namespace
