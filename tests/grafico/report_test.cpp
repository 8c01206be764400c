// The report file of the built programs: what it holds, how a browser prints
// it, how LibreOffice Writer opens it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "grafico_test/browser_screenshot.h"
#include "grafico_test/program_runner.h"
#include "support/require_tool.h"

namespace {

using grafico_test::Folder;

struct Storm {
  const char* name;
  const char* answers;
};

const Storm tubarao = {"Tubarão, 25 years, 120 minutes in steps of 5", "1\n25\n120\n5\n0\n"};
const Storm sixty_by_seven = {"Tubarão, 25 years, 60 minutes in steps of 7", "1\n25\n60\n7\n0\n"};
const Storm worked = {"the worked example", grafico_test::worked_answers};
// 1440 intervals: the first and last 200 are printed.
const Storm long_storm = {"Florianópolis, 10 years, 1440 minutes in steps of 1",
                          "2\n10\n1440\n1\n0\n"};

// The value of a 25-character field of a record.
double field(const std::string& file, std::size_t row, std::size_t at) {
  return std::strtod(file.substr(row * 54 + at, 25).c_str(), nullptr);
}

// The C library rounds the exact binary value: the oracle of the report's
// two decimals (no value here reaches a thousand).
std::string two_decimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string result = text;
  for (char& c : result) {
    if (c == '.') c = ',';
  }
  return result;
}

// Whole minutes in these storms.
std::string minutes(double value) { return std::to_string(std::lround(value)); }

struct Interval {
  std::string bounds;  // "0–5"
  std::string depth;
  std::string cumulative;
  std::string intensity;
};

// The report's rows, from the result files.
std::vector<Interval> intervals_of(const Folder& folder) {
  std::string hyetograph = folder.read("hietograma_pluvo.dat");
  std::vector<Interval> intervals;
  double cumulative = 0;
  for (std::size_t row = 1; row < hyetograph.size() / 54; ++row) {
    double start = field(hyetograph, row - 1, 1);
    double end = field(hyetograph, row, 1);
    double depth = field(hyetograph, row, 27);
    cumulative += depth;
    intervals.push_back({minutes(start) + "\u2013" + minutes(end), two_decimals(depth),
                         two_decimals(cumulative), two_decimals(depth / ((end - start) / 60))});
  }
  return intervals;
}

// pluvo's two printed numbers: the intensity, then the depth.
std::vector<std::string> printed_design_values(const std::string& out) {
  std::size_t line = out.find("sao:");
  std::vector<std::string> values;
  if (line == std::string::npos) return values;
  std::size_t end = out.find('\n', line);
  std::string text = out.substr(line + 4, end - line - 4);
  if (!text.empty() && text.back() == '\r') text.pop_back();
  for (std::size_t at = text.find_first_not_of(' '); at != std::string::npos;) {
    std::size_t stop = text.find(' ', at);
    values.push_back(text.substr(at, stop - at));
    at = text.find_first_not_of(' ', stop);
  }
  return values;
}

// Runs of white space as one blank, for text taken out of a PDF.
std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\f' || c == '\r';
    if (blank) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Each interval's four cells, in order, in the text of a printed report.
void expect_rows_in_order(const std::string& text, const std::vector<Interval>& intervals) {
  std::size_t at = 0;
  for (const Interval& row : intervals) {
    std::string cells = row.bounds + " " + row.depth + " " + row.cumulative + " " + row.intensity;
    std::size_t found = text.find(cells, at);
    ASSERT_NE(found, std::string::npos) << "no row '" << cells << "' after byte " << at;
    at = found + cells.size();
  }
}

void run_storm(const Folder& folder, const Storm& storm, std::string* out = nullptr) {
  grafico_test::Result pluvo = grafico_test::run_pluvo(folder, storm.answers);
  ASSERT_EQ(pluvo.status, 0) << pluvo.err;
  if (out != nullptr) *out = pluvo.out;
  grafico_test::Result grafico = grafico_test::run_grafico(folder, {"--relatorio"});
  ASSERT_EQ(grafico.status, 0) << grafico.err;
  ASSERT_TRUE(folder.exists("hietograma_pluvo.html"));
}

std::string pdf_text(const Folder& folder, const std::string& pdf) {
  // In the layout of the page, a row of the table is a line of text.
  grafico_test::Result text = grafico_test::run(folder, "pdftotext", {"-layout", pdf, "-"});
  EXPECT_EQ(text.status, 0) << text.err;
  return squeezed(text.out);
}

int pdf_pages(const Folder& folder, const std::string& pdf, std::string* size = nullptr) {
  grafico_test::Result info = grafico_test::run(folder, "pdfinfo", {pdf});
  EXPECT_EQ(info.status, 0) << info.err;
  std::size_t pages = info.out.find("Pages:");
  std::size_t page_size = info.out.find("Page size:");
  if (size != nullptr && page_size != std::string::npos) {
    *size = info.out.substr(page_size, info.out.find('\n', page_size) - page_size);
  }
  return pages == std::string::npos ? 0 : std::atoi(info.out.c_str() + pages + 6);
}

std::string poppler_missing() {
  if (!grafico_test::have_command("pdftotext") || !grafico_test::have_command("pdfinfo")) {
    return "pdftotext or pdfinfo is not installed (Debian: poppler-utils)";
  }
  return "";
}

// LibreOffice with Writer, whose HTML import opens the report.
std::string writer_missing() {
  if (!grafico_test::have_command("soffice") ||
      (!std::filesystem::exists("/usr/lib/libreoffice/program/libswlo.so") &&
       !std::filesystem::exists("/usr/lib64/libreoffice/program/libswlo.so"))) {
    return "LibreOffice Writer is not installed (Debian: apt-get install "
           "libreoffice-writer-nogui; .ci/run installs it)";
  }
  return "";
}

TEST(Report, HoldsTheDesignValuesAndEveryInterval) {
  for (const Storm& storm : {tubarao, sixty_by_seven, worked}) {
    SCOPED_TRACE(storm.name);
    Folder folder;
    std::string out;
    run_storm(folder, storm, &out);
    std::string html = folder.read("hietograma_pluvo.html");
    std::vector<std::string> printed = printed_design_values(out);
    ASSERT_EQ(printed.size(), 2u) << out;
    double intensity = std::strtod(printed[0].c_str(), nullptr);
    double depth = std::strtod(printed[1].c_str(), nullptr);
    EXPECT_NE(html.find("Intensidade de projeto: <strong>" + two_decimals(intensity) +
                        " mm/h</strong> <span class=\"digitos\">(" + printed[0] + ")</span>"),
              std::string::npos);
    EXPECT_NE(html.find("Precipitação de projeto: <strong>" + two_decimals(depth) +
                        " mm</strong> <span class=\"digitos\">(" + printed[1] + ")</span>"),
              std::string::npos);
    std::vector<Interval> intervals = intervals_of(folder);
    std::size_t at = 0;
    for (const Interval& row : intervals) {
      const std::string number = "</td><td align=\"right\">";
      std::string cells = "<tr><td>" + row.bounds + number + row.depth + number + row.cumulative +
                          number + row.intensity + "</td></tr>";
      std::size_t found = html.find(cells, at);
      ASSERT_NE(found, std::string::npos) << cells;
      at = found;
    }
    EXPECT_EQ(occurrences(html, "<tr><td>"), intervals.size());
    // The total is the sum of every depth, the last cumulative depth.
    EXPECT_NE(html.find("<th scope=\"row\">Total</th><td align=\"right\">" +
                        intervals.back().cumulative + "</td>"),
              std::string::npos);
    // Self-contained: the figure inside, nothing to fetch.
    EXPECT_EQ(occurrences(html, "src="), 1u);
    EXPECT_NE(html.find("<img src=\"data:image/svg+xml;base64,"), std::string::npos);
    for (const char* outside :
         {"http:", "https:", "href=", "url(", "<script", "<link", "@import"}) {
      EXPECT_EQ(html.find(outside), std::string::npos) << outside;
    }
  }
}

// The title and the facts given on the command line, as text: what they
// hold never becomes markup.
TEST(Report, TheTitleAndTheFactsAsGiven) {
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder, tubarao.answers).status, 0);
  grafico_test::Result result = grafico_test::run_grafico(
      folder, {"--relatorio", "--titulo=Tubarão <T = 25> & \"Rio\"",
               "--dado=Tempo de retorno=25 anos", "--dado=Fonte=<script>x</script>"});
  ASSERT_EQ(result.status, 0) << result.err;
  std::string html = folder.read("hietograma_pluvo.html");
  EXPECT_NE(html.find("<title>Tubarão &lt;T = 25&gt; &amp; &quot;Rio&quot;</title>"),
            std::string::npos);
  EXPECT_NE(
      html.find("<h1 style=\"font-size: 16pt\">Tubarão &lt;T = 25&gt; &amp; &quot;Rio&quot;</h1>"),
      std::string::npos);
  EXPECT_NE(
      html.find("<tr><th scope=\"row\">Tempo de retorno</th><td>25 anos</td></tr>\n"
                "<tr><th scope=\"row\">Fonte</th><td>&lt;script&gt;x&lt;/script&gt;</td></tr>"),
      std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
}

// A title with controls and bytes that are no UTF-8 leaves the report as
// valid UTF-8 with no control but the line ends of its own markup, each bad
// byte a U+FFFD, as in the figure.
TEST(Report, PassesNoControlAndNoMalformedByte) {
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder, tubarao.answers).status, 0);
  grafico_test::Result result =
      grafico_test::run_grafico(folder, {"--relatorio", "--titulo=A\x01\x0c\x1b[2J\xff\xfe B"});
  ASSERT_EQ(result.status, 0) << result.err;
  std::string html = folder.read("hietograma_pluvo.html");
  for (char c : html) {
    auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(byte >= 0x20 || byte == '\n') << static_cast<int>(byte);
    EXPECT_TRUE(byte != 0x7F && byte != 0xFE && byte != 0xFF) << static_cast<int>(byte);
  }
  // Worked by hand: five bad bytes, five replacement characters.
  const std::string title = "A\uFFFD\uFFFD\uFFFD[2J\uFFFD\uFFFD B";
  EXPECT_NE(html.find("<title>" + title + "</title>"), std::string::npos);
  EXPECT_NE(html.find("<h1 style=\"font-size: 16pt\">" + title + "</h1>"), std::string::npos);
  std::string svg = folder.read("hietograma_pluvo.svg");
  EXPECT_NE(svg.find("<title>" + title + "</title>"), std::string::npos);
}

// A long table gives its first and last 200 intervals and says, where the
// others would be, how many are left out and which lines hold them.
TEST(Report, ALongTableSaysWhatItLeavesOut) {
  Folder folder;
  run_storm(folder, long_storm);
  std::string html = folder.read("hietograma_pluvo.html");
  std::vector<Interval> intervals = intervals_of(folder);
  ASSERT_EQ(intervals.size(), 1440u);
  EXPECT_EQ(occurrences(html, "<tr><td>"), 400u);
  EXPECT_NE(html.find("<tr><td>199\u2013200</td>"), std::string::npos);
  EXPECT_EQ(html.find("<tr><td>200\u2013201</td>"), std::string::npos);
  EXPECT_EQ(html.find("<tr><td>1239\u20131240</td>"), std::string::npos);
  EXPECT_NE(html.find("<tr><td>1240\u20131241</td>"), std::string::npos);
  EXPECT_NE(html.find("\u2026 1040 intervalos omitidos aqui, de 200 a 1240 min: linhas 202 a "
                      "1241 de hietograma_pluvo.dat \u2026"),
            std::string::npos);
  EXPECT_NE(html.find("1440 intervalos (aqui os 200 primeiros e os 200 últimos)"),
            std::string::npos);

  // Asked for, the whole table: every interval, in order, nothing left out.
  grafico_test::Result whole =
      grafico_test::run_grafico(folder, {"--relatorio", "--tabela=completa"});
  ASSERT_EQ(whole.status, 0) << whole.err;
  html = folder.read("hietograma_pluvo.html");
  EXPECT_EQ(occurrences(html, "<tr><td>"), 1440u);
  EXPECT_NE(html.find("<tr><td>719\u2013720</td>"), std::string::npos);
  EXPECT_EQ(html.find("omitidos"), std::string::npos);
  EXPECT_NE(html.find("Hietograma de projeto: 1440 intervalos</caption>"), std::string::npos);
}

// A folder in the place of the report: no output is replaced.
TEST(Report, IsCommittedWithTheOtherOutputs) {
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder, tubarao.answers).status, 0);
  folder.write("hietograma_pluvo.svg", "old figure");
  folder.write("hietograma_pluvo.csv", "old sheet");
  std::filesystem::create_directory(folder.file("hietograma_pluvo.html"));
  std::vector<std::string> before = folder.names();
  grafico_test::Result result = grafico_test::run_grafico(folder, {"--relatorio", "--csv"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "pluvo-grafico: não foi possível gravar 'hietograma_pluvo.html': é uma pasta\n");
  EXPECT_EQ(folder.read("hietograma_pluvo.svg"), "old figure");
  EXPECT_EQ(folder.read("hietograma_pluvo.csv"), "old sheet");
  EXPECT_EQ(folder.names(), before);
}

// Chromium prints the report to A4 as a reader's browser would: every
// interval on paper, and the table's header on every page the table runs
// over.
TEST(ReportInBrowsers, ChromiumPrintsEveryRowOnA4) {
  REQUIRE_TOOL(grafico_test::browser_missing());
  REQUIRE_TOOL(poppler_missing());
  for (const Storm& storm : {tubarao, sixty_by_seven, long_storm}) {
    SCOPED_TRACE(storm.name);
    Folder folder;
    run_storm(folder, storm);
    Folder profile;
    std::vector<std::string> arguments = {"120",
                                          "chromium",
                                          "--headless",
                                          "--disable-gpu",
                                          "--no-first-run",
                                          "--disable-background-networking",
                                          "--disable-component-update",
                                          "--disable-sync",
                                          "--no-pdf-header-footer",
                                          "--user-data-dir=" + profile.path(),
                                          "--print-to-pdf=" + folder.file("relatorio.pdf")};
    if (::geteuid() == 0) arguments.push_back("--no-sandbox");
    arguments.push_back("file://" + folder.file("hietograma_pluvo.html"));
    grafico_test::Result chromium = grafico_test::run(folder, "timeout", arguments);
    ASSERT_TRUE(folder.exists("relatorio.pdf")) << chromium.out << chromium.err;

    std::string size;
    int pages = pdf_pages(folder, "relatorio.pdf", &size);
    EXPECT_NE(size.find("(A4)"), std::string::npos) << size;
    std::string text = pdf_text(folder, "relatorio.pdf");
    std::vector<Interval> intervals = intervals_of(folder);
    if (storm.name == long_storm.name) {  // the list holds copies
      std::vector<Interval> printed(intervals.begin(), intervals.begin() + 200);
      printed.insert(printed.end(), intervals.end() - 200, intervals.end());
      expect_rows_in_order(text, printed);
      EXPECT_NE(text.find("1040 intervalos omitidos aqui"), std::string::npos);
      // The first page holds the headline and the figure; the table starts
      // on the second at the latest.
      EXPECT_GE(pages, 8);
      // A header may take two lines; this part of it is nowhere else.
      EXPECT_GE(occurrences(text, "Altura acumulada"), static_cast<std::size_t>(pages - 1));
    } else {
      expect_rows_in_order(text, intervals);
    }
    EXPECT_NE(text.find("Intensidade de projeto"), std::string::npos);
    EXPECT_NE(text.find("Curva de massa adimensional"), std::string::npos);  // the figure
  }
}

// LibreOffice Writer opens the report as a document: its PDF shows the
// figure (as drawing, its words searchable) and every row of the table.
TEST(ReportInWriter, TheFigureAndTheTable) {
  REQUIRE_TOOL(writer_missing());
  REQUIRE_TOOL(poppler_missing());
  for (const Storm& storm : {tubarao, sixty_by_seven}) {
    SCOPED_TRACE(storm.name);
    Folder folder;
    run_storm(folder, storm);
    Folder profile;
    grafico_test::Result writer =
        grafico_test::run(folder, "timeout",
                          {"180", "soffice", "-env:UserInstallation=file://" + profile.path(),
                           "--headless", "--infilter=HTML (StarWriter)", "--convert-to", "pdf",
                           "--outdir", "writer", "hietograma_pluvo.html"});
    ASSERT_TRUE(folder.exists("writer/hietograma_pluvo.pdf")) << writer.out << writer.err;
    EXPECT_GE(pdf_pages(folder, "writer/hietograma_pluvo.pdf"), 1);
    std::string text = pdf_text(folder, "writer/hietograma_pluvo.pdf");
    EXPECT_NE(text.find("Curva de massa adimensional"), std::string::npos) << text.substr(0, 2000);
    EXPECT_NE(text.find("Intensidade de projeto"), std::string::npos);
    expect_rows_in_order(text, intervals_of(folder));
  }
}

// The figure's width and height in mm, as the root of the SVG the run wrote
// states them.
std::pair<double, double> figure_size(const Folder& folder) {
  std::string svg = folder.read("hietograma_pluvo.svg");
  std::size_t root = svg.find("<svg ");
  auto stated = [&](const std::string& name) {
    std::size_t at = svg.find(" " + name + "=\"", root);
    return std::strtod(svg.c_str() + at + name.size() + 3, nullptr);
  };
  return {stated("width"), stated("height")};
}

// The height of the first word `word` that pdftotext boxes on a page, in
// points: a word's box follows its font's size.
double word_height(const std::string& boxes, const std::string& word) {
  std::size_t at = boxes.find(">" + word + "</word>");
  if (at == std::string::npos) return 0;
  std::size_t start = boxes.rfind("<word ", at);
  auto coordinate = [&](const char* name) {
    std::size_t place = boxes.find(name, start);
    return std::strtod(boxes.c_str() + place + std::strlen(name), nullptr);
  };
  return coordinate("yMax=\"") - coordinate("yMin=\"");
}

// The route the README gives to Word: the figure drawn at 300 dots an inch
// by librsvg, carried by the report in place of the SVG, the report turned
// into a .docx by Writer, and that .docx printed to PDF by Writer again. The
// figure keeps 300 dots an inch (Writer's PDF export resamples to 300) at
// its printed size, 140 mm wide (the report's figure width) and the SVG's
// shape; the title stays a heading, its text larger than the body's (16 pt
// against 10); the table's caption and header stand on the page of its rows,
// every row of these short storms with them.
TEST(ReportInWriter, ADocxKeepsTheFigureSharpAndTheTableWithItsCaption) {
  REQUIRE_TOOL(writer_missing());
  REQUIRE_TOOL(poppler_missing());
  REQUIRE_TOOL(grafico_test::have_command("rsvg-convert")
                   ? ""
                   : "rsvg-convert is not installed (Debian: apt-get install librsvg2-bin)");
  for (const Storm& storm : {tubarao, sixty_by_seven}) {
    SCOPED_TRACE(storm.name);
    Folder folder;
    run_storm(folder, storm);
    grafico_test::Result png = grafico_test::run(
        folder, "rsvg-convert",
        {"-d", "300", "-p", "300", "hietograma_pluvo.svg", "-o", "hietograma_pluvo.png"});
    ASSERT_EQ(png.status, 0) << png.err;
    grafico_test::Result grafico =
        grafico_test::run_grafico(folder, {"--relatorio", "--figura-png=hietograma_pluvo.png"});
    ASSERT_EQ(grafico.status, 0) << grafico.err;
    Folder profile;
    const std::string installation = "-env:UserInstallation=file://" + profile.path();
    grafico_test::Result docx = grafico_test::run(
        folder, "timeout",
        {"180", "soffice", installation, "--headless", "--infilter=HTML (StarWriter)",
         "--convert-to", "docx", "--outdir", "word", "hietograma_pluvo.html"});
    ASSERT_TRUE(folder.exists("word/hietograma_pluvo.docx")) << docx.out << docx.err;
    grafico_test::Result pdf =
        grafico_test::run(folder, "timeout",
                          {"180", "soffice", installation, "--headless", "--convert-to", "pdf",
                           "--outdir", "pdf", "word/hietograma_pluvo.docx"});
    const std::string printed = "pdf/hietograma_pluvo.pdf";
    ASSERT_TRUE(folder.exists(printed)) << pdf.out << pdf.err;

    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi ...
    grafico_test::Result images = grafico_test::run(folder, "pdfimages", {"-list", printed});
    ASSERT_EQ(images.status, 0) << images.err;
    std::vector<std::string> fields;
    std::size_t line = images.out.find("\n", images.out.find("-----"));
    for (std::size_t at = images.out.find_first_not_of(' ', line + 1);
         at != std::string::npos && images.out[at] != '\n' && fields.size() < 14;) {
      std::size_t end = images.out.find_first_of(" \n", at);
      fields.push_back(images.out.substr(at, end - at));
      at = images.out.find_first_not_of(' ', end);
    }
    ASSERT_EQ(fields.size(), 14u) << images.out;
    EXPECT_EQ(fields[0], "1") << "the figure on the first page\n" << images.out;
    EXPECT_EQ(fields[2], "image") << images.out;
    const double width = std::atof(fields[3].c_str());
    const double height = std::atof(fields[4].c_str());
    const double x_ppi = std::atof(fields[12].c_str());
    const double y_ppi = std::atof(fields[13].c_str());
    EXPECT_GE(x_ppi, 299) << images.out;
    EXPECT_GE(y_ppi, 299) << images.out;
    auto [svg_width, svg_height] = figure_size(folder);
    // The report places the figure 130 mm wide, its height in proportion.
    EXPECT_NEAR(width / x_ppi * 25.4, 130, 0.5) << images.out;
    EXPECT_NEAR(height / y_ppi * 25.4, 130 * svg_height / svg_width, 0.5) << images.out;

    grafico_test::Result boxes = grafico_test::run(folder, "pdftotext", {"-bbox", printed, "-"});
    ASSERT_EQ(boxes.status, 0) << boxes.err;
    const double title = word_height(boxes.out, "Hietograma");
    const double body = word_height(boxes.out, "Duração");
    ASSERT_GT(body, 0) << boxes.out.substr(0, 2000);
    EXPECT_GT(title / body, 1.4) << "title " << title << " pt, body " << body << " pt";

    grafico_test::Result layout = grafico_test::run(folder, "pdftotext", {"-layout", printed, "-"});
    ASSERT_EQ(layout.status, 0) << layout.err;
    const std::vector<Interval> intervals = intervals_of(folder);
    const std::string caption = "Hietograma de projeto: " + std::to_string(intervals.size()) +
                                (intervals.size() == 1 ? " intervalo" : " intervalos");
    std::size_t at = layout.out.find(caption);
    ASSERT_NE(at, std::string::npos) << layout.out;
    std::size_t page_start = layout.out.rfind('\f', at);
    page_start = page_start == std::string::npos ? 0 : page_start;
    const std::string page =
        squeezed(layout.out.substr(page_start, layout.out.find('\f', at) - page_start));
    std::size_t header = page.find("Intervalo (min)", page.find(caption));
    EXPECT_NE(header, std::string::npos) << page;
    expect_rows_in_order(page.substr(header == std::string::npos ? 0 : header), intervals);
  }
}

}  // namespace
