#include "grafico/text_measure.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "font_widths.h"
#include "grafico/markup_text.h"

namespace grafico {

namespace {

constexpr char32_t replacement = 0xFFFD;
constexpr std::string_view ellipsis = "\u2026";

// In ems, margin included.
double advance(char32_t code, bool bold) {
  int units = advance_width(code, bold);
  if (units < 0) units = font_units_per_em();
  return units * (1 + stand_in_margin) / font_units_per_em();
}

// The advance of the character at `at` as the documents show it, in ems,
// and the bytes it takes: a replaced one is U+FFFD once for each of its
// bytes.
struct Shown {
  double ems;
  std::size_t length;
};

Shown shown_at(std::string_view text, std::size_t at, bool bold) {
  const ShownCharacter c = shown_character_at(text, at);
  const double one = advance(c.replaced ? replacement : c.code, bold);
  return {c.replaced ? one * static_cast<double>(c.length) : one, c.length};
}

double ems(std::string_view text, bool bold) {
  double total = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Shown c = shown_at(text, at, bold);
    total += c.ems;
    at += c.length;
  }
  return total;
}

bool is_digit_end(std::string_view word) {
  if (word.empty()) return false;
  if (word.back() >= '0' && word.back() <= '9') return true;
  // Superscript digits, as in a power of ten: ⁰ ¹ ² ³ ⁴ ... ⁹.
  for (std::string_view digit : {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074", "\u2075",
                                 "\u2076", "\u2077", "\u2078", "\u2079"}) {
    if (word.size() >= digit.size() && word.substr(word.size() - digit.size()) == digit) {
      return true;
    }
  }
  return false;
}

// A unit, perhaps followed by punctuation: "min", "mm/h).", "anos,".
bool is_unit(std::string_view word) {
  while (!word.empty() && std::string_view(",.;:)]").find(word.back()) != std::string_view::npos) {
    word.remove_suffix(1);
  }
  static constexpr std::array<std::string_view, 19> units{
      "min", "mm", "mm/h",     "mm/min", "h", "s",         "anos", "ano", "dias",   "m",
      "cm",  "km", "km\u00B2", "ha",     "%", "m\u00B3/s", "L/s",  "l/s", "\u00B0C"};
  return std::find(units.begin(), units.end(), word) != units.end();
}

// A version, digits in three or more groups joined by points: "1.0.0".
bool is_version(std::string_view word) {
  int points = 0;
  bool digit_before = false;
  for (char c : word) {
    if (c >= '0' && c <= '9') {
      digit_before = true;
    } else if (c == '.' && digit_before) {
      ++points;
      digit_before = false;
    } else {
      return false;
    }
  }
  return digit_before && points >= 2;
}

bool is_letter_end(std::string_view word) {
  if (word.empty()) return false;
  const char c = word.back();
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Words that stay on one line with the word before: a unit after its
// number, a version after its name ("pluvo-estudo 1.0.0"), a multiplication
// sign and what it multiplies, an equals sign with the symbol before it and
// the value after it ("T = 100 anos": a line ending "T" or "T =" reads as
// nothing).
bool stays_with(std::string_view before, std::string_view word) {
  return (is_digit_end(before) && is_unit(word)) || (is_letter_end(before) && is_version(word)) ||
         word == "\u00D7" || before == "\u00D7" || word == "=" || before == "=";
}

// The text's breakable pieces: words, a number and its unit held together,
// as is a symbol with its value.
std::vector<std::string_view> tokens(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  std::size_t word_start = 0;
  std::string_view previous;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    if (at < text.size() && text[at] != ' ') continue;
    std::string_view word = text.substr(word_start, at - word_start);
    if (word_start > start && !stays_with(previous, word)) {
      out.push_back(text.substr(start, word_start - 1 - start));
      start = word_start;
    }
    previous = word;
    word_start = at + 1;
  }
  out.push_back(text.substr(start));
  return out;
}

// A word too wide for a line, in pieces that end after a folder separator.
std::vector<std::string_view> path_pieces(std::string_view word) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t at = 0; at < word.size(); ++at) {
    if (word[at] == '/' || word[at] == '\\') {
      out.push_back(word.substr(start, at + 1 - start));
      start = at + 1;
    }
  }
  if (start < word.size()) out.push_back(word.substr(start));
  return out;
}

// The longest start of `text` that is no wider than `room` ems.
std::string_view longest_start(std::string_view text, double room, bool bold) {
  double total = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const Shown c = shown_at(text, at, bold);
    total += c.ems;
    if (total > room) break;
    at += c.length;
  }
  return text.substr(0, at);
}

// `text` followed by an ellipsis, cut so that both fit `room` ems.
std::string with_ellipsis(std::string_view text, double room, bool bold) {
  std::string_view kept = longest_start(text, room - ems(ellipsis, bold), bold);
  while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
  return std::string(kept) + std::string(ellipsis);
}

}  // namespace

double text_width(std::string_view text, double size, bool bold) { return ems(text, bold) * size; }

std::string cut_to_width(std::string_view text, double width, double size, bool bold) {
  if (text_width(text, size, bold) <= width) return std::string(text);
  return with_ellipsis(text, width / size, bold);
}

WrappedText wrap_text(std::string_view text, double width, double size, bool bold,
                      std::size_t most_lines) {
  WrappedText out;
  const double room = width / size;
  const double blank = ems(" ", bold);
  std::string line;
  double line_ems = 0;
  auto put = [&](std::string_view piece, double piece_ems, bool after_blank) {
    double joined = line.empty() ? piece_ems : line_ems + (after_blank ? blank : 0) + piece_ems;
    if (!line.empty() && joined <= room) {
      if (after_blank) line += ' ';
      line += piece;
      line_ems = joined;
      return;
    }
    if (!line.empty()) out.lines.push_back(line);
    if (piece_ems <= room) {
      line = std::string(piece);
      line_ems = piece_ems;
    } else {
      line = with_ellipsis(piece, room, bold);
      line_ems = ems(line, bold);
      out.shortened = true;
    }
  };
  for (std::string_view token : tokens(text)) {
    double token_ems = ems(token, bold);
    if (token_ems <= room) {
      put(token, token_ems, true);
      continue;
    }
    // A path breaks after its separators; a number and its unit do not.
    bool first = true;
    std::vector<std::string_view> pieces{token};
    if (token.find(' ') == std::string_view::npos) pieces = path_pieces(token);
    for (std::string_view piece : pieces) {
      put(piece, ems(piece, bold), first);
      first = false;
    }
  }
  out.lines.push_back(line);
  if (out.lines.size() > most_lines && most_lines > 0) {
    out.lines.resize(most_lines);
    out.lines.back() = with_ellipsis(out.lines.back(), room, bold);
    out.shortened = true;
  }
  return out;
}

FittedText fit_text(std::string_view text, double width, double size, double smallest, bool bold) {
  smallest = std::max(smallest, smallest_text);
  double fitting = width / std::max(ems(text, bold), 1e-9);
  if (fitting >= size) return {std::string(text), size, false};
  if (fitting >= smallest) return {std::string(text), std::floor(fitting * 1000) / 1000, false};
  return {with_ellipsis(text, width / smallest, bold), smallest, true};
}

}  // namespace grafico
