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
    {"del\x7F", "del" FFFD},                           // DEL
    {"c1\xC2\x85\xC2\x9F", "c1" FFFD FFFD FFFD FFFD},  // NEL and U+009F, two bytes each
    {"\xC2\xA0", "\xC2\xA0"},                          // U+00A0, the first after C1, kept
};

TEST(XmlText, EscapesMarkupAndReplacesWhatXmlCannotHold) {
  for (const XmlCase& c : xml_cases) {
    SCOPED_TRACE(c.escaped);
    EXPECT_EQ(grafico::xml_text(c.text), c.escaped);
  }
}

// The report's HTML: the markup characters escaped, the apostrophe kept
// (its attributes are in double quotes), and the same bytes replaced as in
// the figure's XML.
struct HtmlCase {
  std::string text;
  std::string escaped;
};

const HtmlCase html_cases[] = {
    {"Precipitação (mm)", "Precipitação (mm)"},
    {"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c'"},
    {"&amp;", "&amp;amp;"},
    {"tab\t", "tab\t"},
    {"line\nfeed", "line" FFFD "feed"},
    {"\xC3(\xFF", FFFD "(" FFFD},
    {std::string("nul\0x", 5), "nul" FFFD "x"},
    // A title made to hurt: a control, a form feed, a terminal's escape
    // sequence and two bytes no UTF-8 holds (worked by hand, byte by byte).
    {"A\x01\x0c\x1b[2J\xff\xfe B", "A" FFFD FFFD FFFD "[2J" FFFD FFFD " B"},
};

TEST(HtmlText, EscapesMarkupAndReplacesControlsAndMalformedBytes) {
  for (const HtmlCase& c : html_cases) {
    SCOPED_TRACE(c.escaped);
    EXPECT_EQ(grafico::html_text(c.text), c.escaped);
  }
}

// One rule for both documents: a text without apostrophes comes out of both
// the same, whatever its bytes; every byte value alone and after a lead byte.
TEST(MarkupText, FigureAndReportReplaceTheSameBytes) {
  for (unsigned first = 0; first < 256; ++first) {
    for (unsigned second : {0x00u, 0x0Cu, 0x41u, 0x7Fu, 0x80u, 0x9Fu, 0xA0u, 0xBFu, 0xC3u, 0xFFu}) {
      std::string text{static_cast<char>(first), static_cast<char>(second)};
      if (text.find('\'') != std::string::npos) continue;
      SCOPED_TRACE(static_cast<int>(first));
      EXPECT_EQ(grafico::html_text(text), grafico::xml_text(text));
    }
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
