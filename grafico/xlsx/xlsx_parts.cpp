/*
 * Builds the XML text of a workbook with one sheet. The four fixed parts come back as pairs of
 * path and content, while the sheet's own text comes in pieces to be joined in order: head, one
 * appended row after another, tail. The head leaves the sheet data open and uses row 1 for the
 * column names, so data rows have to be numbered from 2. Parts refer to each other by path and
 * relationship id, so renaming one means changing each place that names it.
 */
#include "grafico/xlsx_parts.h"

#include <cmath>

#include "grafico/spreadsheet_cell.h"

namespace grafico {

namespace {

constexpr const char* xml_declaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
constexpr const char* package_relationships =
    "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* document_relationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The sheet's path comes from xlsx_sheet_part here, but workbook_relationships spells it out
// relative to xl/. Both have to lead to the same part.
std::string content_types() {
  return std::string(xml_declaration) +
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+"
         "xml\"/>"
         "<Override PartName=\"/" +
         std::string(xlsx_sheet_part) +
         "\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
         "</Types>";
}

std::string root_relationships() {
  return std::string(xml_declaration) + "<Relationships xmlns=\"" + package_relationships +
         "\"><Relationship Id=\"rId1\" Type=\"" + document_relationships +
         "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
}

// The sheet's rId1 is looked up in workbook_relationships. The rId1 in root_relationships is a
// separate one, since ids count only within their own relationships part.
std::string workbook(SpreadsheetForm form) {
  const char* sheet = form == SpreadsheetForm::english ? "Hyetograph" : "Hietograma";
  return std::string(xml_declaration) +
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"" +
         document_relationships + "\"><sheets><sheet name=\"" + sheet +
         "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
}

std::string workbook_relationships() {
  return std::string(xml_declaration) + "<Relationships xmlns=\"" + package_relationships +
         "\"><Relationship Id=\"rId1\" Type=\"" + document_relationships +
         "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
}

// Holds for single letters only: column 0 gives A, 5 gives F, and 25, the last that works, gives
// Z.
char column_letter(std::size_t column) { return static_cast<char>('A' + column); }

// Leaves the start tag open so that the caller can add a type attribute or close it at once.
// Column 2 with row "7" gives the reference C7.
void open_cell(std::string& out, std::size_t column, const std::string& row) {
  out += "<c r=\"";
  out += column_letter(column);
  out += row;
  out += '"';
}

// Text the names need no escaping for: letters, accents, blanks, brackets.
void text_cell(std::string& out, std::size_t column, const std::string& row, const char* text) {
  open_cell(out, column, row);
  // An inline string keeps the text inside the sheet, so the package needs no shared strings part.
  out += " t=\"inlineStr\"><is><t>";
  out += text;
  out += "</t></is></c>";
}

// NaN and the infinities are text, as the CSV's cells are.
void number_cell(std::string& out, std::size_t column, const std::string& row, double value) {
  char cell[cell_capacity];
  // The separator is a point whatever the form, because a numeric cell's value in the XML takes no
  // comma.
  std::size_t length = cell_from_value(value, cell, '.');
  if (!std::isfinite(value)) {
    text_cell(out, column, row, std::string(cell, length).c_str());
    return;
  }
  open_cell(out, column, row);
  out += "><v>";
  out.append(cell, length);
  out += "</v></c>";
}

}  // namespace

std::vector<std::pair<std::string, std::string>> xlsx_fixed_parts(SpreadsheetForm form) {
  return {{"[Content_Types].xml", content_types()},
          {"_rels/.rels", root_relationships()},
          {"xl/workbook.xml", workbook(form)},
          {"xl/_rels/workbook.xml.rels", workbook_relationships()}};
}

std::string xlsx_sheet_head(SpreadsheetForm form) {
  std::string out = std::string(xml_declaration) +
                    "<worksheet "
                    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                    // Wide enough for the headers and 17 digits.
                    "<cols><col min=\"1\" max=\"" +
                    std::to_string(spreadsheet_columns) +
                    "\" width=\"24\" customWidth=\"1\"/></cols><sheetData>\r\n<row r=\"1\">";
  const auto& names = spreadsheet_column_names(form);
  for (std::size_t column = 0; column < names.size(); ++column) {
    text_cell(out, column, "1", names[column].c_str());
  }
  return out + "</row>\r\n";
}

// The order of values has to match the column names written by the head. The optional intensity
// goes to index 5, column F; without it the row simply ends at E.
void append_xlsx_row(std::string& out, std::uint64_t row, const Row& curve, const Row& hyetograph,
                     double cumulative, std::optional<double> intensity) {
  std::string number = std::to_string(row);
  out += "<row r=\"" + number + "\">";
  const double values[] = {hyetograph.first, hyetograph.second, cumulative, curve.first,
                           curve.second};
  for (std::size_t column = 0; column < std::size(values); ++column) {
    number_cell(out, column, number, values[column]);
  }
  if (intensity) number_cell(out, std::size(values), number, *intensity);
  out += "</row>\r\n";
}

std::string xlsx_sheet_tail() { return "</sheetData></worksheet>\r\n"; }

}  // namespace grafico
