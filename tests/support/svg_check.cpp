/*
 * Scans an SVG string once from left to right, keeping the open elements on a stack, and stops at
 * the first problem. Each round of the main loop checks the text up to the next '<', then consumes
 * one declaration, comment, end tag or start tag and moves the index past it. Attribute values go
 * through the same text check, and those with a geometric name also through a tokenizer for
 * numbers and path commands. The helpers return an empty string for success, and the main function
 * puts the place in front of or behind what they report.
 */
#include "support/svg_check.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace support {

namespace {

// ASCII only: any other byte ends a name, and the caller then reports whatever it finds there.
bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == ':' || c == '.';
}

bool is_space(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// Character data or an attribute value: every '&' starts a known entity.
std::string text_problem(std::string_view text, bool in_attribute) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') return "a bare '<' in text";
    if (in_attribute && text[i] == '"') return "a quote inside an attribute";
    if (text[i] != '&') continue;
    // The name runs to the next ';' however far off, so "a & b;" is reported as the unknown entity
    // " b". Numeric references such as "&#38;" are reported too, since just the five names below
    // pass.
    std::size_t end = text.find(';', i);
    if (end == std::string_view::npos) return "an '&' with no entity";
    std::string_view entity = text.substr(i + 1, end - i - 1);
    if (entity != "amp" && entity != "lt" && entity != "gt" && entity != "quot" &&
        entity != "apos") {
      return "an unknown entity &" + std::string(entity) + ";";
    }
  }
  return "";
}

// Attributes that hold coordinates, lengths or path data.
const std::set<std::string, std::less<>> geometric = {"x",
                                                      "y",
                                                      "x1",
                                                      "y1",
                                                      "x2",
                                                      "y2",
                                                      "cx",
                                                      "cy",
                                                      "r",
                                                      "width",
                                                      "height",
                                                      "font-size",
                                                      "stroke-width",
                                                      "d",
                                                      "transform",
                                                      "viewBox",
                                                      "stroke-dasharray"};

// Every token of a geometric value is a path command, a transform's name,
// the unit "mm", "%", or a finite number of a sane length.
std::string geometry_problem(std::string_view name, std::string_view value) {
  std::size_t i = 0;
  while (i < value.size()) {
    char c = value[i];
    if (is_space(c) || c == ',' || c == '(' || c == ')' || c == '%') {
      ++i;
      continue;
    }
    // Letters are taken before numbers, so an 'e' belongs to a number only after its first
    // character. "nan" and "inf" arrive here as words and fail the test below.
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      std::size_t end = i;
      while (end < value.size() && ((value[end] >= 'a' && value[end] <= 'z') ||
                                    (value[end] >= 'A' && value[end] <= 'Z'))) {
        ++end;
      }
      std::string_view word = value.substr(i, end - i);
      // Path commands follow each other with no space ("zM").
      bool command = word.find_first_not_of("MLHVZmlhvz") == std::string_view::npos;
      if (!command && word != "translate" && word != "rotate" && word != "mm") {
        return std::string(name) + "=\"" + std::string(value) + "\" holds '" + std::string(word) +
               "'";
      }
      i = end;
      continue;
    }
    std::size_t end = i;
    while (end < value.size() &&
           (std::string_view("+-.0123456789eE").find(value[end]) != std::string_view::npos)) {
      // The sign test looks at the character after the one just taken, so a leading sign is kept.
      // "10-5" gives "10" and then "-5", while "1e-5" stays whole.
      ++end;
      // A sign starts the next number unless it follows an exponent mark.
      if (end < value.size() && (value[end] == '-' || value[end] == '+') && value[end - 1] != 'e' &&
          value[end - 1] != 'E') {
        break;
      }
    }
    // Neither separator, letter nor number character, '#' for example. Without this return the
    // index would never advance.
    if (end == i) {
      return std::string(name) + "=\"" + std::string(value) + "\" holds '" + std::string(1, c) +
             "'";
    }
    // Copied because strtod needs a terminating null, which a string_view does not promise.
    std::string number(value.substr(i, end - i));
    char* stop = nullptr;
    double parsed = std::strtod(number.c_str(), &stop);
    // strtod must use up the whole token: "1.2.3" stops at the second dot and fails. "1e999" is
    // read in full but overflows to infinity, so it fails the finite test. The length limit counts
    // sign, point and exponent as well.
    if (stop != number.c_str() + number.size() || !std::isfinite(parsed) || number.size() > 24) {
      return std::string(name) + "=\"" + std::string(value) + "\" holds the number '" + number +
             "'";
    }
    i = end;
  }
  return "";
}

}  // namespace

std::string svg_problem(std::string_view svg) {
  // Names of the elements not yet closed, innermost last; an end tag must match the last one.
  std::vector<std::string> open;
  std::size_t i = 0;
  bool root_seen = false;
  while (i < svg.size()) {
    std::size_t lt = svg.find('<', i);
    std::string problem =
        text_problem(svg.substr(i, lt == std::string_view::npos ? svg.size() - i : lt - i), false);
    // The byte given is where the run of text starts, not where the fault lies in it.
    if (!problem.empty()) return problem + " at byte " + std::to_string(i);
    // Tested after the text check, so that text behind the last tag is checked too.
    if (lt == std::string_view::npos) break;
    if (svg.substr(lt, 5) == "<?xml") {
      std::size_t end = svg.find("?>", lt);
      if (lt != 0 || end == std::string_view::npos) return "a misplaced XML declaration";
      i = end + 2;
      continue;
    }
    if (svg.substr(lt, 4) == "<!--") {
      std::size_t end = svg.find("-->", lt);
      // The body is skipped unread, so '<' and '&' may stand inside a comment.
      if (end == std::string_view::npos) return "an unclosed comment";
      i = end + 3;
      continue;
    }
    std::size_t at = lt + 1;
    bool closing = at < svg.size() && svg[at] == '/';
    if (closing) ++at;
    std::size_t name_end = at;
    while (name_end < svg.size() && is_name_char(svg[name_end])) ++name_end;
    // A DOCTYPE, a CDATA section or another processing instruction also ends here, as '!' and '?'
    // are not name characters.
    if (name_end == at) return "a tag with no name at byte " + std::to_string(lt);
    std::string name(svg.substr(at, name_end - at));
    at = name_end;
    if (closing) {
      while (at < svg.size() && is_space(svg[at])) ++at;
      if (at >= svg.size() || svg[at] != '>') return "a malformed end tag </" + name;
      if (open.empty() || open.back() != name) return "</" + name + "> closes nothing open";
      open.pop_back();
      i = at + 1;
      continue;
    }
    // An empty stack after a finished element means the root has closed, as in "<a/><b/>".
    if (open.empty() && root_seen) return "a second root element <" + name;
    std::set<std::string> seen;
    for (;;) {
      std::size_t before = at;
      while (at < svg.size() && is_space(svg[at])) ++at;
      if (at >= svg.size()) return "an unclosed tag <" + name;
      // Tested before the check for a gap, since the end of a tag needs no space before it.
      if (svg[at] == '>' || svg.substr(at, 2) == "/>") break;
      // No space was skipped, as between the two attributes of a="1"b="2".
      if (at == before) return "attributes not set apart in <" + name;
      std::size_t key_end = at;
      while (key_end < svg.size() && is_name_char(svg[key_end])) ++key_end;
      if (key_end == at) return "a malformed attribute in <" + name;
      std::string key(svg.substr(at, key_end - at));
      if (!seen.insert(key).second) return "a repeated attribute " + key + " in <" + name;
      // Stricter than XML: single quotes, or spaces around '=', are reported as well.
      if (svg.substr(key_end, 2) != "=\"") return "an unquoted attribute " + key + " in <" + name;
      std::size_t value_end = svg.find('"', key_end + 2);
      if (value_end == std::string_view::npos) return "an unclosed attribute " + key;
      std::string_view value = svg.substr(key_end + 2, value_end - key_end - 2);
      problem = text_problem(value, true);
      if (!problem.empty()) return problem + " in " + key + " of <" + name;
      if (geometric.count(key) != 0) {
        problem = geometry_problem(key, value);
        if (!problem.empty()) return "<" + name + ">: " + problem;
      }
      at = value_end + 1;
    }
    root_seen = true;
    // The loop leaves at '>' or "/>" only, so a slash here means an empty element, which never
    // goes on the stack.
    if (svg[at] == '/') {
      i = at + 2;
    } else {
      open.push_back(name);
      i = at + 1;
    }
  }
  if (!open.empty()) return "<" + open.back() + "> is never closed";
  // Reached by empty input, or by a document of nothing but text and comments.
  if (!root_seen) return "no root element";
  return "";
}

}  // namespace support
