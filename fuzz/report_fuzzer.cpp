// Arbitrary records and texts through pluvo-grafico's report. The first byte
// chooses the shape:
//   - bits 0 and 1: how many facts (label and text) the report holds, 0 to 3;
//   - bits 2 to 4: how many intervals it prints whole (2 to 16; past them the
//     first and the last few), so that short inputs reach the gap too.
// Then come the texts, each ended by a zero byte: the title, the identity
// line, the two file names, the warning, the generator and the facts' labels
// and texts. Every 32 bytes after them are one pair of records, four doubles
// (pluvo.dat's two numbers, hietograma_pluvo.dat's two).
// Whatever the bytes, the document's markup does not depend on the texts:
// the same report with each text replaced by a plain one has the same count
// of '<', of '>' and of '"'. A text that adds or takes away one would be
// markup, an injection into the document. The plain texts keep what the
// report's own rules read in them, and nothing else: their length, the
// commas and blanks (a fact's parts between ", " each get a line), and which
// labels are equal to each other or to one of the report's own (a label is
// shown once).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "grafico/report_html.h"
#include "grafico/report_table.h"

namespace {

[[noreturn]] void finding(const char* what, const std::string& detail) {
  std::fprintf(stderr, "finding: %s: [%s]\n", what, detail.c_str());
  std::abort();
}

// A fixed figure: its bytes go into the document as base64, whatever they
// are, at the size its drawing gives it.
const char* const figure =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"180mm\" height=\"240mm\" "
    "viewBox=\"0 0 180 240\"><title>t</title></svg>\n";

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // The bytes up to the next zero byte, or to the end.
  std::string text() {
    std::string out;
    while (size_ > 0 && *data_ != 0) {
      out += static_cast<char>(*data_);
      take(1);
    }
    if (size_ > 0) take(1);
    return out;
  }
  bool has(std::size_t count) const { return size_ >= count; }
  double real() {
    double value = 0;
    std::memcpy(&value, data_, sizeof value);
    take(sizeof value);
    return value;
  }

 private:
  void take(std::size_t count) {
    data_ += count;
    size_ -= count;
  }
  const std::uint8_t* data_;
  std::size_t size_;
};

std::string plain(const std::string& text) {
  std::string same = text;
  for (char& c : same) {
    if (c != ',' && c != ' ') c = 'x';
  }
  return same;
}

// The report's own rows, whose labels win over a fact's of the same label.
bool own_label(const std::string& label) {
  for (const char* own : {"Duração", "Intervalos", "Soma dos intervalos", "Arquivos"}) {
    if (label == own) return true;
  }
  return false;
}

// Equal labels stay equal and different ones different; none becomes one of
// the report's own.
std::string plain_label(const std::string& label, std::vector<std::string>& seen) {
  if (own_label(label)) return label;
  std::size_t index = 0;
  while (index < seen.size() && seen[index] != label) ++index;
  if (index == seen.size()) seen.push_back(label);
  return "rotulo " + std::to_string(index);
}

grafico::ReportContent plain(const grafico::ReportContent& content) {
  grafico::ReportContent same = content;
  for (std::string* text : {&same.title, &same.identity_line, &same.curve_name,
                            &same.hyetograph_name, &same.warning, &same.generator}) {
    *text = plain(*text);
  }
  std::vector<std::string> labels;
  for (auto& [label, text] : same.facts) {
    label = plain_label(label, labels);
    text = plain(text);
  }
  return same;
}

struct MarkupCount {
  std::size_t opening = 0;
  std::size_t closing = 0;
  std::size_t quotes = 0;
  bool operator==(const MarkupCount&) const = default;
};

MarkupCount count_markup(const std::string& document) {
  MarkupCount count;
  for (char c : document) {
    count.opening += c == '<';
    count.closing += c == '>';
    count.quotes += c == '"';
  }
  return count;
}

std::string describe(const MarkupCount& count) {
  return std::to_string(count.opening) + " <, " + std::to_string(count.closing) + " >, " +
         std::to_string(count.quotes) + " \"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  Bytes bytes(data + 1, size - 1);
  const std::size_t kept = 1 + ((mode >> 2) & 7);

  grafico::ReportContent content;
  content.title = bytes.text();
  content.identity_line = bytes.text();
  content.curve_name = bytes.text();
  content.hyetograph_name = bytes.text();
  content.warning = bytes.text();
  content.generator = bytes.text();
  for (int fact = 0; fact < (mode & 3); ++fact) {
    std::string label = bytes.text();
    content.facts.emplace_back(label, bytes.text());
  }
  content.figure = {figure, 180, 240};

  grafico::ReportTable table(2 * kept, kept);
  while (bytes.has(4 * sizeof(double))) {
    grafico::ReportRecord record;
    record.time_fraction = bytes.real();
    record.depth_fraction = bytes.real();
    record.time = bytes.real();
    record.depth = bytes.real();
    table.add(record);
  }

  const std::string document = grafico::report_html(content, table);
  const std::string reference = grafico::report_html(plain(content), table);
  const MarkupCount found = count_markup(document);
  const MarkupCount expected = count_markup(reference);
  if (!(found == expected)) {
    finding("the texts change the markup",
            describe(found) + " against " + describe(expected) + ": " + document.substr(0, 4096));
  }
  return 0;
}
