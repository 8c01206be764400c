// The one writer of the figure's elements (its text escaped by the markup
// room), and the builders of the two attributes that hold lists of numbers
// (path data, transforms).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace grafico {

/// An SVG path's data, built command by command, every number written as
/// `length_text` does.
class PathData {
 public:
  PathData& move_to(double x, double y);
  PathData& line_to(double x, double y);
  PathData& horizontal_by(double dx);
  PathData& vertical_by(double dy);
  PathData& close();
  bool empty() const { return text_.empty(); }
  const std::string& text() const { return text_; }

 private:
  void command(char name, std::initializer_list<double> numbers);
  std::string text_;
};

/// An SVG transform: a translation, then a turn in degrees.
struct Transform {
  double x = 0;
  double y = 0;
  double degrees = 0;
  std::string text() const;
};

/// One attribute of an element; its value is escaped when it is written.
struct XmlAttribute {
  XmlAttribute(std::string_view attribute_name, std::string_view text)
      : name(attribute_name), value(text) {}
  XmlAttribute(std::string_view attribute_name, const char* text)
      : name(attribute_name), value(text) {}
  XmlAttribute(std::string_view attribute_name, const std::string& text)
      : name(attribute_name), value(text) {}
  /// A length or coordinate on the page, written as `length_text` does.
  XmlAttribute(std::string_view attribute_name, double length);
  XmlAttribute(std::string_view attribute_name, const PathData& path)
      : name(attribute_name), value(path.text()) {}
  XmlAttribute(std::string_view attribute_name, const Transform& transform)
      : name(attribute_name), value(transform.text()) {}
  /// A list of lengths, blank-separated (a viewBox, a dash array).
  static XmlAttribute lengths(std::string_view attribute_name,
                              std::initializer_list<double> values);

  std::string_view name;
  std::string value;
};

using XmlAttributes = std::initializer_list<XmlAttribute>;

/// Writes elements one to a line at the end of `out`: every tag and
/// attribute escaped here and nowhere else, each end tag checked against the
/// element it closes. A mismatch is a fault of the program: an assertion,
/// checked in every build, that stops it with a message.
class XmlWriter {
 public:
  explicit XmlWriter(std::string& out) : out_(out) {}

  void declaration();
  /// Opens an element that children will go into.
  void start(std::string_view tag, XmlAttributes attributes = {});
  void start(std::string_view tag, const std::vector<XmlAttribute>& attributes);
  /// Ends the innermost open element, which must be `tag`.
  void end(std::string_view tag);
  /// A whole element: with `text` as its content, or empty.
  void element(std::string_view tag, XmlAttributes attributes, std::string_view text = {});
  void element(std::string_view tag, const std::vector<XmlAttribute>& attributes,
               std::string_view text = {});
  /// Ends open elements up to and including the innermost `tag`.
  void close(std::string_view tag);
  /// The elements still open, innermost last.
  const std::vector<std::string>& open() const { return open_; }

 private:
  void start_tag(std::string_view tag, const XmlAttribute* first, std::size_t count);
  void whole_element(std::string_view tag, const XmlAttribute* first, std::size_t count,
                     std::string_view text);

  std::string& out_;
  std::vector<std::string> open_;
};

}  // namespace grafico
