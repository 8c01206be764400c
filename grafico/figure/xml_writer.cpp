/*
 * Builds XML by appending to out_, along with the path, transform and attribute values that go
 * into its tags. Numbers become text through length_text, while tag names, attribute names, values
 * and element text pass through xml_text. A start pushes its tag on the open_ stack and an end
 * pops it, so elements must be closed innermost first; element writes a whole one and leaves the
 * stack alone. Breaking this nesting aborts the program.
 */
#include "grafico/xml_writer.h"

#include <cstdio>
#include <cstdlib>

#include "grafico/markup_text.h"
#include "grafico/number_text.h"

namespace grafico {

namespace {

// A misuse of the writer: the program's own fault, never the data's.
[[noreturn]] void misuse(const std::string& what) {
  std::fprintf(stderr, "XmlWriter: %s\n", what.c_str());
  std::abort();
}

}  // namespace

void PathData::command(char name, std::initializer_list<double> numbers) {
  text_ += name;
  bool first = true;
  for (double number : numbers) {
    // The command letter already separates the first number, so blanks go only between numbers.
    if (!first) text_ += ' ';
    text_ += length_text(number);
    first = false;
  }
}

PathData& PathData::move_to(double x, double y) {
  command('M', {x, y});
  return *this;
}

PathData& PathData::line_to(double x, double y) {
  command('L', {x, y});
  return *this;
}

PathData& PathData::horizontal_by(double dx) {
  command('h', {dx});
  return *this;
}

PathData& PathData::vertical_by(double dy) {
  command('v', {dy});
  return *this;
}

PathData& PathData::close() {
  command('z', {});
  return *this;
}

// SVG applies the rightmost operation first: the content turns about its own origin and is then
// moved to (x, y). Swapping the two would swing the position around as well.
std::string Transform::text() const {
  std::string out = "translate(" + length_text(x) + " " + length_text(y) + ")";
  if (degrees != 0) out += " rotate(" + length_text(degrees) + ")";
  return out;
}

XmlAttribute::XmlAttribute(std::string_view attribute_name, double length)
    : name(attribute_name), value(length_text(length)) {}

XmlAttribute XmlAttribute::lengths(std::string_view attribute_name,
                                   std::initializer_list<double> values) {
  std::string text;
  for (double value : values) {
    if (!text.empty()) text += ' ';
    text += length_text(value);
  }
  return {attribute_name, text};
}

void XmlWriter::declaration() { out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"; }

// Leaves the tag unclosed, because the caller decides between ">" and "/>".
void XmlWriter::start_tag(std::string_view tag, const XmlAttribute* first, std::size_t count) {
  out_ += '<';
  out_ += xml_text(tag);
  for (std::size_t i = 0; i < count; ++i) {
    out_ += ' ';
    out_ += xml_text(first[i].name);
    out_ += "=\"";
    out_ += xml_text(first[i].value);
    out_ += '"';
  }
}

void XmlWriter::start(std::string_view tag, XmlAttributes attributes) {
  start_tag(tag, attributes.begin(), attributes.size());
  out_ += ">\n";
  open_.emplace_back(tag);
}

void XmlWriter::start(std::string_view tag, const std::vector<XmlAttribute>& attributes) {
  start_tag(tag, attributes.data(), attributes.size());
  out_ += ">\n";
  open_.emplace_back(tag);
}

void XmlWriter::end(std::string_view tag) {
  if (open_.empty() || open_.back() != tag) {
    misuse("</" + std::string(tag) + "> does not close <" +
           (open_.empty() ? std::string() : open_.back()) + ">");
  }
  open_.pop_back();
  out_ += "</";
  out_ += xml_text(tag);
  out_ += ">\n";
}

void XmlWriter::element(std::string_view tag, XmlAttributes attributes, std::string_view text) {
  whole_element(tag, attributes.begin(), attributes.size(), text);
}

void XmlWriter::element(std::string_view tag, const std::vector<XmlAttribute>& attributes,
                        std::string_view text) {
  whole_element(tag, attributes.data(), attributes.size(), text);
}

// No line break is put around the text, since it would become part of the element's content.
void XmlWriter::whole_element(std::string_view tag, const XmlAttribute* first, std::size_t count,
                              std::string_view text) {
  start_tag(tag, first, count);
  if (text.empty()) {
    out_ += "/>\n";
    return;
  }
  out_ += '>';
  out_ += xml_text(text);
  out_ += "</";
  out_ += xml_text(tag);
  out_ += ">\n";
}

// Ends whatever is still open inside the tag first: with a, b and c open, closing b ends c, then
// b, and leaves a. The search beforehand guarantees that the loop meets the tag before the stack
// runs empty. Each name is copied for end, which still writes it after popping the stack's own
// string.
void XmlWriter::close(std::string_view tag) {
  bool found = false;
  for (const std::string& name : open_) found |= name == tag;
  if (!found) misuse("<" + std::string(tag) + "> is not open");
  while (open_.back() != tag) end(std::string(open_.back()));
  end(tag);
}

}  // namespace grafico
