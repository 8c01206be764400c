// Input text quoted in a message: what a terminal would act on is shown as
// an escape, everything else as it is.
#include <gtest/gtest.h>

#include <string>

#include "grafico/console.h"

namespace {

struct QuoteCase {
  const char* name;
  std::string text;
  std::string shown;
};

const QuoteCase quote_cases[] = {
    {"plain text", "pluvo.dat", "pluvo.dat"},
    {"accents and a dash, well-formed UTF-8", "duração — Tubarão", "duração — Tubarão"},
    {"four-byte UTF-8", "\xF0\x9F\x8C\xA7", "\xF0\x9F\x8C\xA7"},
    {"a Windows path keeps its backslashes", "C:\\dados\\pluvo.dat", "C:\\dados\\pluvo.dat"},
    // C0, DEL and C1 controls
    {"a terminal title, a line erased, a carriage return", "\x1b]0;PWNED\x07\x1b[2K\r",
     "\\x1b]0;PWNED\\x07\\x1b[2K\\x0d"},
    {"a zero byte and a line feed", std::string("a\0b\n", 4), "a\\x00b\\x0a"},
    {"DEL", "\x7f", "\\x7f"},
    {"C1 controls (CSI and NEL)",
     "\xC2\x9B"
     "2J\xC2\x85",
     "\\xc2\\x9b2J\\xc2\\x85"},
    {"U+00A0 is no control", "\xC2\xA0", "\xC2\xA0"},
    // malformed UTF-8, byte by byte
    {"a lone continuation byte", "a\x80z", "a\\x80z"},
    {"a lead byte cut short", "\xE2\x82", "\\xe2\\x82"},
    {"an overlong slash", "\xC0\xAF", "\\xc0\\xaf"},
    {"an overlong three-byte form", "\xE0\x80\xAF", "\\xe0\\x80\\xaf"},
    {"a surrogate", "\xED\xA0\x80", "\\xed\\xa0\\x80"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    {"a byte no UTF-8 has", "\xFF", "\\xff"},
};

TEST(ConsoleText, ControlBytesAndMalformedUtf8AreEscaped) {
  for (const QuoteCase& c : quote_cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(grafico::escaped(c.text), c.shown);
    EXPECT_EQ(grafico::in_quotes(c.text), "'" + c.shown + "'");
  }
}

}  // namespace
