// Arbitrary bytes through pluvo-grafico's figure path: the two tables, their
// summary, the SVG and the spreadsheet rows. The first byte chooses how the
// rest becomes records and how many bars the figure may hold:
//   - bit 0 clear: the bytes are the two files themselves, record after
//     record (pluvo.dat's, then hietograma_pluvo.dat's), as the program
//     reads them; a table stops at its first record that does not parse;
//   - bit 0 set: every 32 bytes are four doubles, written into the two
//     records by pluvo's own real field, so that any value reaches the
//     figure, the extreme finite ones too;
//   - bit 1 set: at most 1 to 7 bars, so that short tables are grouped;
//   - bit 5 set: a title of arbitrary bytes comes first; an empty one
//     leaves out the title block;
//   - bits 6 and 7: the page's width, from the narrowest to the widest.
// Whatever the values:
//   1. the SVG is well-formed XML and every coordinate in it is a finite
//      number of sane length;
//   2. the spreadsheet's two writers, the row appended to a string (read
//      record by record) and the row laid out in a buffer (the chunked
//      pass), give the same bytes;
//   3. every cell, whether it reuses the field's text or comes from the
//      value, reads back to the very value (a NaN to a NaN);
//   4. the SWMM block is either refused with a reason or has one line a
//      row after the first, each row's depth read back to the very value.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grafico/page_geometry.h"
#include "grafico/record_parser.h"
#include "grafico/spreadsheet.h"
#include "grafico/storm_summary.h"
#include "grafico/svg_figure.h"
#include "grafico/swmm_head.h"
#include "grafico/swmm_series.h"
#include "grafico/swmm_storm.h"
#include "support/svg_check.h"
#include "textio/real_field.h"

namespace {

[[noreturn]] void finding(const char* what, const std::string& detail) {
  std::fprintf(stderr, "finding: %s: [%s]\n", what, detail.c_str());
  std::abort();
}

std::string record_of(double first, double second) {
  std::string record(textio::result_record_size, ' ');
  textio::write_real(first, record.data() + 1);
  textio::write_real(second, record.data() + 2 + textio::real_field_width);
  record[textio::result_record_size - 2] = '\r';
  record[textio::result_record_size - 1] = '\n';
  return record;
}

double double_at(const std::uint8_t* data) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, data, sizeof bits);
  return std::bit_cast<double>(bits);
}

// A cell read back as a spreadsheet would: quotes and blanks dropped, the
// decimal comma a point.
bool cell_value(std::string_view cell, double& value) {
  std::string text;
  for (char c : cell) {
    if (c == '"' || c == ' ') continue;
    text += c == ',' ? '.' : c;
  }
  if (text == "NaN") {
    value = std::nan("");
    return true;
  }
  if (text == "Infinity" || text == "-Infinity") {
    value = text[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    return true;
  }
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

bool same_value(double read, double expected) {
  if (std::isnan(expected)) return std::isnan(read);
  return std::bit_cast<std::uint64_t>(read) == std::bit_cast<std::uint64_t>(expected);
}

// The five cells of a row, in order, each read back to its value.
// The sixth cell, the intensity, is empty ("") when the row ends no interval.
void check_row(std::string_view row, const double (&values)[6], bool has_intensity) {
  if (row.size() < 2 || row.substr(row.size() - 2) != "\r\n")
    finding("row without CR LF", std::string(row));
  row.remove_suffix(2);
  for (int cell = 0; cell < 6; ++cell) {
    std::size_t end = row.find(';');
    if ((cell < 5) != (end != std::string_view::npos))
      finding("row of other than six cells", std::string(row));
    std::string_view text = row.substr(0, end);
    if (cell == 5 && !has_intensity) {
      if (text != "\"\"") finding("the first row has an intensity", std::string(text));
      break;
    }
    double value = 0;
    if (!cell_value(text, value)) finding("cell is not a number", std::string(text));
    if (!same_value(value, values[cell])) finding("cell reads back otherwise", std::string(text));
    row = end == std::string_view::npos ? std::string_view() : row.substr(end + 1);
  }
}

// The block of the rows, as pluvo-grafico --swmm tells it row by row and
// heads it from the summary.
void check_swmm_block(const std::vector<grafico::Row>& rows, const grafico::StormSummary& summary) {
  grafico::SwmmSeries series(
      {.hyetograph = "hietograma_pluvo.dat", .series = "PLUVO", .writer = "pluvo-grafico"},
      rows.size());
  bool every_row_told = true;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string line;
    series.add(rows[i], line);
    if (i == 0) {
      if (!line.empty()) finding("the first row has a line", line);
      continue;
    }
    if (line.empty()) {
      if (series.telling()) finding("a row told without a line", "");
      every_row_told = false;
      break;
    }
    // "PLUVO", blanks, the time, blanks, the value, CR LF.
    std::size_t value_at = line.find_last_of(' ') + 1;
    if (line.rfind("PLUVO ", 0) != 0 || line.size() < value_at + 3 ||
        line.substr(line.size() - 2) != "\r\n") {
      finding("a series line out of shape", line);
    }
    std::string value_text = line.substr(value_at, line.size() - 2 - value_at);
    char* end = nullptr;
    double value = std::strtod(value_text.c_str(), &end);
    if (end != value_text.c_str() + value_text.size() || !same_value(value, rows[i].second)) {
      finding("a series value reads back otherwise", line);
    }
  }
  grafico::SwmmStormHead head;
  std::string problem;
  if (!series.head(grafico::swmm_totals(summary), head, problem)) {
    if (problem.empty()) finding("a refused block without a reason", "");
    return;
  }
  if (!every_row_told) finding("a block whose rows were not all told", "");
  const grafico::SwmmStormHead storms[] = {head};
  std::string text = grafico::swmm_block_head(storms);
  if (text.find("\r\n[TIMESERIES]\r\n") == std::string::npos) {
    finding("a head without its series", text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  ++data;
  --size;
  // Few bars make the grouping of steps come up with short tables.
  const std::size_t max_bars = (mode & 2) != 0 ? 1 + (mode >> 2) % 7 : grafico::default_max_bars;
  // With bit 5, the next bytes up to a zero byte (at most 200) are the
  // title, whatever they are.
  std::string title;
  if ((mode & 32) != 0) {
    while (size > 0 && data[0] != 0 && title.size() < 200) {
      title += static_cast<char>(data[0]);
      ++data;
      --size;
    }
    if (size > 0) {
      ++data;
      --size;
    }
  }

  std::vector<std::string> curve_records;
  std::vector<std::string> hyetograph_records;
  if ((mode & 1) != 0) {
    for (std::size_t at = 0; at + 32 <= size; at += 32) {
      curve_records.push_back(record_of(double_at(data + at), double_at(data + at + 8)));
      hyetograph_records.push_back(record_of(double_at(data + at + 16), double_at(data + at + 24)));
    }
  } else {
    const char* bytes = reinterpret_cast<const char*>(data);
    std::size_t half = size / 2 / textio::result_record_size * textio::result_record_size;
    for (std::size_t at = 0; at < half; at += textio::result_record_size) {
      curve_records.emplace_back(bytes + at, textio::result_record_size);
      hyetograph_records.emplace_back(bytes + half + at, textio::result_record_size);
    }
  }

  std::vector<grafico::Row> curve_rows;
  std::vector<grafico::Row> hyetograph_rows;
  for (std::size_t i = 0; i < curve_records.size(); ++i) {
    grafico::Row curve;
    grafico::Row hyetograph;
    if (grafico::parse_record(curve_records[i], curve) != grafico::RecordError::none ||
        grafico::parse_record(hyetograph_records[i], hyetograph) != grafico::RecordError::none) {
      // A record pluvo's own field wrote always reads.
      if ((mode & 1) != 0)
        finding("a written record does not read", curve_records[i] + hyetograph_records[i]);
      break;
    }
    curve_rows.push_back(curve);
    hyetograph_rows.push_back(hyetograph);
  }
  if (curve_rows.empty()) return 0;

  grafico::StormAccumulator accumulator(curve_rows.size(), max_bars);
  std::string appended;
  for (std::size_t i = 0; i < curve_rows.size(); ++i) {
    const grafico::Row& curve = curve_rows[i];
    const grafico::Row& hyetograph = hyetograph_rows[i];
    accumulator.add(curve, hyetograph);
    double cumulative = accumulator.cumulative_depth();
    std::optional<double> intensity;
    if (i > 0) {
      double hours = (hyetograph.first - hyetograph_rows[i - 1].first) / 60;
      intensity = hyetograph.second / hours;
    }

    appended.clear();
    grafico::append_spreadsheet_row(appended, curve, hyetograph, cumulative, intensity);
    char laid_out[grafico::spreadsheet_row_capacity];
    std::size_t length =
        grafico::write_spreadsheet_row(laid_out, curve, hyetograph, cumulative, intensity);
    if (appended != std::string_view(laid_out, length)) finding("the two writers differ", appended);
    const double values[6] = {hyetograph.first, hyetograph.second, cumulative,
                              curve.first,      curve.second,      intensity.value_or(0)};
    check_row(appended, values, intensity.has_value());
    // The same row from the values alone, with no field text to reuse.
    std::string from_values;
    grafico::append_spreadsheet_row(from_values, {curve.first, curve.second},
                                    {hyetograph.first, hyetograph.second}, cumulative, intensity);
    check_row(from_values, values, intensity.has_value());
  }

  const double width =
      grafico::narrowest_page + (grafico::widest_page - grafico::narrowest_page) * (mode >> 6) / 3;
  grafico::FigureSources sources{"pluvo.dat", "hietograma_pluvo.dat", title,
                                 (mode & 32) == 0 || !title.empty(), width};
  std::string svg = grafico::svg_figure(accumulator.summary(), sources);
  std::string problem = support::svg_problem(svg);
  if (!problem.empty()) finding(problem.c_str(), svg.substr(0, 4096));
  check_swmm_block(hyetograph_rows, accumulator.summary());
  return 0;
}
