/*
 * Turns the text of an intensity table into return periods, durations and rows of intensities, or
 * into a single problem in Portuguese. The text is cut into numbered content lines, one separator
 * is chosen for the whole of it, and each line is then split and its numbers read. The first line
 * sets how many fields the later ones must have. Reading stops at the first problem, with `read`
 * still false and the table perhaps filled in part, so callers must test `read` first.
 */
#include "estudo/intensity_table.h"

#include <algorithm>
#include <vector>

#include "estudo/typed_number.h"

namespace estudo {

namespace {

// '\r' counts as a blank so that trimming takes it off lines that end in "\r\n".
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// The separator the whole file uses: ';' where any line has one, else tabs
// where any has one, else runs of blanks.
enum class Separator { semicolon, tab, blanks };

// ';' is sought first, so in a table that has both, tabs beside the ';' are padding that fields_of
// trims away.
Separator separator_of(std::string_view text) {
  if (text.find(';') != std::string_view::npos) return Separator::semicolon;
  if (text.find('\t') != std::string_view::npos) return Separator::tab;
  return Separator::blanks;
}

// Blanks make no empty field, but between marks one is kept: "10;;5" gives three fields with the
// middle one empty, so the columns stay in place.
std::vector<std::string_view> fields_of(std::string_view line, Separator separator) {
  std::vector<std::string_view> fields;
  if (separator == Separator::blanks) {
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && is_blank(line[i])) ++i;
      const std::size_t start = i;
      while (i < line.size() && !is_blank(line[i])) ++i;
      if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
  }
  const char mark = separator == Separator::semicolon ? ';' : '\t';
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = line.find(mark, start);
    // After the last mark `end` is npos; the count end - start is then larger than what is left,
    // and substr stops at the end of the line.
    fields.push_back(trimmed(line.substr(start, end - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // A separator at the end of a line, as spreadsheets write them.
  while (!fields.empty() && fields.back().empty()) fields.pop_back();
  return fields;
}

struct Line {
  std::size_t number;  // from 1, as an editor counts
  std::string_view text;
};

std::vector<Line> content_lines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    // Counted before the skipping, so that messages give the line's number in the user's file.
    ++number;
    const std::string_view line = trimmed(text.substr(start, end - start));
    if (!line.empty() && line.front() != '#') lines.push_back({number, line});
    start = end + 1;
  }
  return lines;
}

std::string at(const Line& line) { return "linha " + std::to_string(line.number) + ": "; }

// With no ';' and no tab, a field holding two commas or more, or a header
// that is one field with a comma, is a row separated by commas.
bool separated_by_commas(const std::vector<std::string_view>& fields, bool header) {
  for (std::string_view field : fields) {
    if (std::count(field.begin(), field.end(), ',') >= 2) return true;
  }
  return header && fields.size() == 1 && fields[0].find(',') != std::string_view::npos;
}

constexpr const char* commas_alone =
    "a tabela parece separada só por vírgulas; aqui a vírgula é a marca decimal (121,31): "
    "separe as colunas por ';', tabulação ou espaços";

}  // namespace

ReadTable read_intensity_table(std::string_view text) {
  ReadTable result;
  const std::vector<Line> lines = content_lines(text);
  if (lines.empty()) {
    result.problem = "a tabela está vazia";
    return result;
  }
  const Separator separator = separator_of(text);
  const std::string option = "--ajustar";
  hydrology::IntensityTable& table = result.table;
  const std::vector<std::string_view> header = fields_of(lines[0].text, separator);
  // Tested before the count of fields, since "min,2,5" is one field here and would otherwise be
  // reported as a header without return periods.
  if (separator == Separator::blanks && separated_by_commas(header, true)) {
    result.problem = at(lines[0]) + commas_alone;
    return result;
  }
  if (header.size() < 2) {
    result.problem = at(lines[0]) +
                     "a primeira linha deve trazer um rótulo e os tempos de retorno (anos), "
                     "como 'min;2;5;10'";
    return result;
  }
  // Starts after the label, which is never read as a number. With blanks as separator the label
  // must be one word, or its second word is taken for a return period.
  for (std::size_t i = 1; i < header.size(); ++i) {
    TypedNumber years;
    if (!read_typed_number(option, header[i], years, result.problem)) {
      result.problem = at(lines[0]) + result.problem + " (um tempo de retorno)";
      return result;
    }
    table.tempos_retorno.push_back(years.value);
  }
  for (std::size_t l = 1; l < lines.size(); ++l) {
    const std::vector<std::string_view> fields = fields_of(lines[l].text, separator);
    if (separator == Separator::blanks && separated_by_commas(fields, false)) {
      result.problem = at(lines[l]) + commas_alone;
      return result;
    }
    // Equal counts keep the table rectangular: under "min;2;5" the row "10;121,31;150" has three
    // fields, one duration and two intensities, as many as the return periods.
    if (fields.size() != header.size()) {
      result.problem = at(lines[l]) + "tem " + std::to_string(fields.size()) +
                       " valores, e a primeira linha " + std::to_string(header.size()) +
                       " colunas (a duração e uma intensidade por tempo de retorno)";
      return result;
    }
    std::vector<double> row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      TypedNumber value;
      if (!read_typed_number(option, fields[i], value, result.problem)) {
        result.problem = at(lines[l]) + result.problem;
        return result;
      }
      if (i == 0) {
        table.duracoes.push_back(value.value);
      } else {
        row.push_back(value.value);
      }
    }
    table.intensidades.push_back(std::move(row));
  }
  if (table.duracoes.empty()) {
    result.problem = "a tabela tem só a primeira linha: faltam as linhas das durações";
    return result;
  }
  result.read = true;
  return result;
}

}  // namespace estudo
