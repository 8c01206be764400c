// Text as UTF-8 inside and UTF-16 where Windows wants it: the conversions at
// every boundary of the encodings, malformed input, a character cut between
// two console writes, and file names through the standard library's paths.
// Expected units and bytes are worked by hand from the encoding forms of
// the Unicode Standard (chapter 3, tables 3-6 and 3-7).
#include <gtest/gtest.h>

#include <string>

#include "platform/file_names.h"
#include "platform/utf16.h"
#include "platform/utf8.h"

namespace {

using platform::unfinished_utf8_tail;
using platform::utf16_from_utf8;
using platform::utf8_from_utf16;

struct Encoded {
  std::string utf8;
  std::u16string utf16;
};

// Well-formed text, both ways.
const Encoded well_formed[] = {
    {"pluvo.dat", u"pluvo.dat"},
    {"Tubar\xC3\xA3o, Florian\xC3\xB3polis", u"Tubar\u00E3o, Florian\u00F3polis"},
    {"\x7F", u"\u007F"},
    {"\xC2\x80", u"\u0080"},
    {"\xDF\xBF", u"\u07FF"},
    {"\xE0\xA0\x80", u"\u0800"},
    {"\xE2\x80\x94", u"\u2014"},  // the em dash of the page's titles
    {"\xED\x9F\xBF", u"\uD7FF"},  // the last before the surrogates
    {"\xEE\x80\x80", u"\uE000"},  // the first after them
    {"\xEF\xBF\xBF", u"\uFFFF"},
    {"\xF0\x90\x80\x80", {0xD800, 0xDC00}},  // U+10000
    {"\xF0\x9F\x8C\xA7", {0xD83C, 0xDF27}},  // U+1F327, cloud with rain
    {"\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},  // U+10FFFF
};

TEST(Utf16, WellFormedTextBothWays) {
  for (const Encoded& c : well_formed) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(utf16_from_utf8(c.utf8), c.utf16);
    EXPECT_EQ(utf8_from_utf16(c.utf16), c.utf8);
  }
}

// Each byte of a malformed sequence is one U+FFFD; what follows is read anew.
TEST(Utf16, MalformedUtf8BecomesReplacementCharacters) {
  const Encoded malformed[] = {
      {"\xC3", u"\uFFFD"},                                // cut at the end
      {"\xC3(", u"\uFFFD("},                              // no continuation
      {"\xE2\x82", u"\uFFFD\uFFFD"},                      // three bytes cut to two
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong '/'
      {"\xE0\x9F\xBF", u"\uFFFD\uFFFD\uFFFD"},            // overlong U+07FF
      {"\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // overlong U+FFFF
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // the surrogate D800
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\x80z", u"\uFFFDz"},                              // a stray continuation
      {"\xFE\xFF", u"\uFFFD\uFFFD"},
      {"a\xC3\xA3\xFF\xC3\xA3", u"a\u00E3\uFFFD\u00E3"},
  };
  for (const Encoded& c : malformed) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(utf16_from_utf8(c.utf8), c.utf16);
  }
}

// The one decoder the conversions, the console's quoting and the documents
// ask, read at each byte of one text: ã is U+00E3, the em dash U+2014, the
// cloud with rain U+1F327 (Unicode's charts); a continuation byte, a stray
// byte and a sequence cut short start nothing.
TEST(Utf8, EachSequenceIsReadWhereItStarts) {
  const std::string text = "a\xC3\xA3\xE2\x80\x94\xF0\x9F\x8C\xA7\xFF\xE2\x80";
  struct Case {
    std::size_t at;
    char32_t code;
    std::size_t length;
  };
  const Case cases[] = {{0, U'a', 1},    {1, 0xE3, 2}, {2, 0, 0},  {3, 0x2014, 3}, {4, 0, 0},
                        {6, 0x1F327, 4}, {9, 0, 0},    {10, 0, 0}, {11, 0, 0},     {12, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    const platform::Utf8Sequence sequence = platform::utf8_sequence_at(text, c.at);
    EXPECT_EQ(sequence.length, c.length);
    if (c.length != 0) {
      EXPECT_EQ(sequence.code, c.code);
    }
  }
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters) {
  const std::pair<std::u16string, std::string> unpaired[] = {
      {{0xD800}, "\xEF\xBF\xBD"},
      {{0xD800, u'a'},
       "\xEF\xBF\xBD"
       "a"},
      {{0xDC00, 0xD800}, "\xEF\xBF\xBD\xEF\xBF\xBD"},  // low before high
      {{0xDBFF, 0xDBFF, 0xDFFF}, "\xEF\xBF\xBD\xF4\x8F\xBF\xBF"},
  };
  for (const auto& [utf16, utf8] : unpaired) {
    SCOPED_TRACE(utf8);
    EXPECT_EQ(utf8_from_utf16(utf16), utf8);
  }
}

// The bytes a console write keeps for the next: only the start of a sequence
// that can still be finished.
TEST(Utf16, UnfinishedTailOfAWrite) {
  const std::pair<std::string, std::size_t> tails[] = {
      {"", 0},         {"abc\n", 0},        {"Tubar\xC3", 1},    {"Tubar\xC3\xA3", 0},
      {"\xE2\x80", 2}, {"\xE2", 1},         {"\xF0\x9F\x8C", 3}, {"\xF0\x9F\x8C\xA7", 0},
      {"\x80", 0},                           // a stray continuation: written as it is
      {"\xE0\x80", 0},                       // already malformed (overlong)
      {"\xED\xA0", 0},                       // already a surrogate
      {"\xFF", 0},     {"\xC3\xA3\xE2", 1},  // a whole character, then a lead
  };
  for (const auto& [text, tail] : tails) {
    SCOPED_TRACE(text);
    EXPECT_EQ(unfinished_utf8_tail(text), tail);
  }
}

// A character cut between two writes, the tail kept as the console's write
// keeps it, comes out whole.
TEST(Utf16, ACharacterSplitBetweenWritesStaysWhole) {
  const std::string text = "Precipita\xC3\xA7\xC3\xA3o \xE2\x80\x94 \xF0\x9F\x8C\xA7";
  const std::u16string whole = u"Precipita\u00E7\u00E3o \u2014 \U0001F327";
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    SCOPED_TRACE(cut);
    std::string first = text.substr(0, cut);
    std::size_t kept = unfinished_utf8_tail(first);
    std::u16string shown = utf16_from_utf8(first.substr(0, first.size() - kept));
    shown += utf16_from_utf8(first.substr(first.size() - kept) + text.substr(cut));
    EXPECT_EQ(shown, whole);
  }
}

// A UTF-8 name goes into a path and comes back the same; on Windows the
// system's name holds the accent as its one UTF-16 unit.
TEST(FileNames, AccentedNamesThroughPaths) {
  const std::string name = "obra/Tubar\xC3\xA3o/galeria \xE2\x80\x94 3.svg";
  std::filesystem::path path = platform::file_path(name);
  EXPECT_EQ(platform::file_name_text(path), name);
  EXPECT_EQ(platform::file_name_text(path.filename()), "galeria \xE2\x80\x94 3.svg");
  EXPECT_EQ(platform::file_name_text(path.parent_path().filename()), "Tubar\xC3\xA3o");
#ifdef _WIN32
  EXPECT_EQ(platform::file_path("Tubar\xC3\xA3o").native(), std::wstring(L"Tubar\u00E3o"));
#else
  EXPECT_EQ(platform::file_path("Tubar\xC3\xA3o").native(), "Tubar\xC3\xA3o");
#endif
}

}  // namespace
