// Bad input and failed writes: one line on standard error, the exit status,
// and no figure left behind, an old one left as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "grafico_test/program_runner.h"

namespace {

using grafico_test::Folder;
using grafico_test::record;

std::string table(int rows, double scale = 1) {
  std::string bytes;
  for (int r = 0; r < rows; ++r) bytes += record(10.0 * r, scale * r);
  return bytes;
}

void both(const Folder& f, const std::string& curve, const std::string& hyetograph) {
  f.write("pluvo.dat", curve);
  f.write("hietograma_pluvo.dat", hyetograph);
}

struct FailureCase {
  const char* name;
  std::function<void(const Folder&)> prepare;
  std::vector<std::string> arguments;
  std::string message;  // the whole line after "pluvo-grafico: "
  bool whole = true;    // false: a part of it, the rest being the system's reason
};

const std::string good = table(7);
// The third record without its carriage return.
const std::string line_feed_only =
    table(2) + table(3).substr(108, 52) + "\n" + table(7).substr(162);

// A table many thousand records long, read in several pieces, with the
// second field of line `line` (from 1) spoiled when `line` is not 0.
std::string long_table(int line = 0) {
  std::string bytes = table(20000);
  if (line > 0) {
    bytes.replace(54 * static_cast<std::size_t>(line - 1) + 27, 25, std::string(25, '?'));
  }
  return bytes;
}

const FailureCase failure_cases[] = {
    {"no pluvo.dat",
     [](const Folder& f) { f.write("hietograma_pluvo.dat", good); },
     {},
     "o arquivo 'pluvo.dat' não existe (rode o pluvo antes, ou indique o caminho)"},
    {"no hyetograph",
     [](const Folder& f) { f.write("pluvo.dat", good); },
     {},
     "o arquivo 'hietograma_pluvo.dat' não existe (rode o pluvo antes, ou indique o caminho)"},
    {"a file given by name is missing",
     [](const Folder& f) { both(f, good, good); },
     {"pluvo.dat", "outro.dat"},
     "o arquivo 'outro.dat' não existe (rode o pluvo antes, ou indique o caminho)"},
    {"a folder instead of a file",
     [](const Folder& f) {
       f.write("hietograma_pluvo.dat", good);
       std::filesystem::create_directory(f.file("pluvo.dat"));
     },
     {},
     "'pluvo.dat' é uma pasta, não um arquivo"},
    {"an empty file",
     [](const Folder& f) { both(f, "", ""); },
     {},
     "o arquivo 'pluvo.dat' está vazio: a chuva não teve nenhum intervalo (o intervalo era "
     "negativo?)"},
    {"an empty hyetograph",
     [](const Folder& f) { both(f, good, ""); },
     {},
     "o arquivo 'hietograma_pluvo.dat' está vazio: a chuva não teve nenhum intervalo (o "
     "intervalo era negativo?)"},
    {"files of different lengths",
     [](const Folder& f) { both(f, good, table(6)); },
     {},
     "os arquivos têm comprimentos diferentes: 'pluvo.dat' tem 7 linhas e "
     "'hietograma_pluvo.dat' tem 6 linhas"},
    {"a line feed without carriage return",
     [](const Folder& f) { both(f, line_feed_only, good); },
     {},
     "a linha 3 de 'pluvo.dat' tem 53 bytes; cada linha deve ter 54, terminados em CR LF"},
    {"a last record cut short",
     [](const Folder& f) { both(f, good, good.substr(0, good.size() - 10)); },
     {},
     "a linha 7 de 'hietograma_pluvo.dat' está incompleta: tem 44 bytes em vez de 54, "
     "terminados em CR LF"},
    {"a field that does not read",
     [](const Folder& f) {
       std::string bad = good;
       bad.replace(54 * 4 + 27, 25, "  1,5000000000000000     ");
       both(f, good, bad);
     },
     {},
     "a linha 5 de 'hietograma_pluvo.dat' tem um segundo número que não se lê: "
     "\"  1,5000000000000000     \""},
    {"a first field that does not read",
     [](const Folder& f) {
       std::string bad = good;
       bad.replace(54 + 1, 25, "   x                     ");
       both(f, bad, good);
     },
     {},
     "a linha 2 de 'pluvo.dat' tem um primeiro número que não se lê: "
     "\"   x                     \""},
    {"a field that does not read far into a long table",
     [](const Folder& f) { both(f, long_table(), long_table(12345)); },
     {"--csv"},
     "a linha 12345 de 'hietograma_pluvo.dat' tem um segundo número que não se lê: \"" +
         std::string(25, '?') + "\""},
    {"faults in both long tables: the earlier line is named",
     [](const Folder& f) { both(f, long_table(15000), long_table(9000)); },
     {"--csv"},
     "a linha 9000 de 'hietograma_pluvo.dat' tem um segundo número que não se lê: \"" +
         std::string(25, '?') + "\""},
    {"faults on the same line of both long tables: pluvo.dat is named",
     [](const Folder& f) { both(f, long_table(19999), long_table(19999)); },
     {},
     "a linha 19999 de 'pluvo.dat' tem um segundo número que não se lê: \"" + std::string(25, '?') +
         "\""},
    {"the last record of a long table cut short",
     [](const Folder& f) {
       std::string cut = long_table();
       both(f, long_table(), cut.substr(0, cut.size() - 1));
     },
     {"--csv"},
     "a linha 20000 de 'hietograma_pluvo.dat' está incompleta: tem 53 bytes em vez de 54, "
     "terminados em CR LF"},
    {"text of the wrong form",
     [](const Folder& f) { both(f, std::string(54 * 7, 'a'), good); },
     {},
     "a linha 1 de 'pluvo.dat' passa de 54 bytes ou não termina em CR LF"},
    // Told before it is opened.
    {"a device as input",
     [](const Folder& f) { both(f, good, good); },
     {"/dev/zero", "hietograma_pluvo.dat"},
     "'/dev/zero' não é um arquivo comum"},
    {"no output folder",
     [](const Folder& f) { both(f, good, good); },
     {"-o", "nenhuma"},
     "a pasta de saída 'nenhuma' não existe"},
    {"a file as output folder",
     [](const Folder& f) {
       both(f, good, good);
       f.write("arquivo", "x");
     },
     {"--saida=arquivo"},
     "'arquivo' não é uma pasta"},
    {"a folder in the figure's place",
     [](const Folder& f) {
       both(f, good, good);
       std::filesystem::create_directory(f.file("hietograma_pluvo.svg"));
     },
     {},
     "não foi possível gravar 'hietograma_pluvo.svg': ",
     false},
    // Not even root creates files there.
    {"an output folder where no file can be created",
     [](const Folder& f) { both(f, good, good); },
     {"-c", "-o", "/sys"},
     "não foi possível criar '/sys/hietograma_pluvo.csv': ",
     false},
    // A result never replaces an input, whatever names they are given.
    {"the spreadsheet's name given as the hyetograph",
     [](const Folder& f) {
       both(f, good, good);
       f.write("hietograma_pluvo.csv", good);
     },
     {"--csv", "pluvo.dat", "hietograma_pluvo.csv"},
     "o resultado 'hietograma_pluvo.csv' é o arquivo de entrada 'hietograma_pluvo.csv' e o "
     "substituiria; escolha outro nome (--nome) ou outra pasta (-o)"},
    {"the figure a second name of the curve",
     [](const Folder& f) {
       both(f, good, good);
       std::filesystem::create_hard_link(f.file("pluvo.dat"), f.file("curva.svg"));
     },
     {"--nome=curva"},
     "o resultado 'curva.svg' é o arquivo de entrada 'pluvo.dat' e o substituiria; escolha outro "
     "nome (--nome) ou outra pasta (-o)"},
    {"the report in the output folder given as the hyetograph",
     [](const Folder& f) {
       both(f, good, good);
       std::filesystem::create_directory(f.file("saida"));
       f.write("saida/hietograma_pluvo.html", good);
     },
     {"-o", "saida", "--relatorio", "pluvo.dat", "saida/hietograma_pluvo.html"},
     "o resultado 'saida/hietograma_pluvo.html' é o arquivo de entrada "
     "'saida/hietograma_pluvo.html' e o substituiria; escolha outro nome (--nome) ou outra pasta "
     "(-o)"},
    // One file as both inputs would draw a meaningless storm.
    {"the same file as both inputs",
     [](const Folder& f) { both(f, good, good); },
     {"pluvo.dat", "pluvo.dat"},
     "'pluvo.dat' e 'pluvo.dat' são o mesmo arquivo; a curva e o hietograma são dois arquivos do "
     "pluvo"},
    {"the same file under two names as both inputs",
     [](const Folder& f) {
       both(f, good, good);
       std::filesystem::create_hard_link(f.file("pluvo.dat"), f.file("outro.dat"));
     },
     {"pluvo.dat", "outro.dat"},
     "'pluvo.dat' e 'outro.dat' são o mesmo arquivo; a curva e o hietograma são dois arquivos do "
     "pluvo"},
    // The report's PNG is checked before anything is written: a PNG's
    // signature and header of 2126 by 100 pixels, by the PNG standard.
    {"a PNG of another shape for the report",
     [](const Folder& f) {
       both(f, good, good);
       f.write("f.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x08\x4e\0\0\0\x64", 24));
     },
     {"--relatorio", "--csv", "--figura-png=f.png"},
     "a figura em PNG 'f.png' tem 2126 × 100 pixels, outra proporção que a da figura (180,0 × ",
     false},
    {"no PNG for the report",
     [](const Folder& f) { both(f, good, good); },
     {"--relatorio", "--csv", "--figura-png=f.png"},
     "a figura em PNG 'f.png' não existe"},
    {"the curve as the report's PNG",
     [](const Folder& f) { both(f, good, good); },
     {"--relatorio", "--figura-png=pluvo.dat"},
     "'pluvo.dat' não é um arquivo PNG"},
    // A kernel's file says its size is 0: its content is read, and is no
    // table.
    {"a /proc file as the curve",
     [](const Folder& f) { f.write("hietograma_pluvo.dat", good); },
     {"/proc/version"},
     "a linha 1 de '/proc/version' ",
     false},
};

TEST(Failures, OneLineAStatusAndNoFigureLeftBehind) {
  for (const FailureCase& c : failure_cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    c.prepare(folder);
    bool figure_in_place = folder.exists("hietograma_pluvo.svg");
    std::vector<std::string> before = folder.names();
    grafico_test::Result result = grafico_test::run_grafico(folder, c.arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    ASSERT_EQ(result.err.rfind("pluvo-grafico: ", 0), 0u) << result.err;
    ASSERT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    if (c.whole) {
      EXPECT_EQ(result.err, "pluvo-grafico: " + c.message + "\n");
    } else {
      EXPECT_EQ(result.err.rfind("pluvo-grafico: " + c.message, 0), 0u) << result.err;
    }
    // Nothing new in the folder: no figure, no temporary file.
    EXPECT_EQ(folder.names(), before);
    EXPECT_EQ(folder.exists("hietograma_pluvo.svg"), figure_in_place);
  }
}

TEST(Failures, BadInputLeavesTheFigureAndSpreadsheetOfAnEarlierRunAsTheyWere) {
  Folder folder;
  both(folder, good, good);
  folder.write("hietograma_pluvo.svg", "old figure");
  folder.write("hietograma_pluvo.csv", "old sheet");
  folder.write("hietograma_pluvo.dat", good.substr(0, 54 * 3 + 20));
  grafico_test::Result result = grafico_test::run_grafico(folder, {"--csv"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(folder.read("hietograma_pluvo.svg"), "old figure");
  EXPECT_EQ(folder.read("hietograma_pluvo.csv"), "old sheet");
  EXPECT_EQ(folder.names(),
            (std::vector<std::string>{"hietograma_pluvo.csv", "hietograma_pluvo.dat",
                                      "hietograma_pluvo.svg", "pluvo.dat"}));
}

TEST(Failures, AGoodRunReplacesAnEarlierFigure) {
  Folder folder;
  both(folder, good, good);
  folder.write("hietograma_pluvo.svg", "old figure");
  grafico_test::Result result = grafico_test::run_grafico(folder);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(folder.read("hietograma_pluvo.svg").rfind("<?xml", 0), 0u);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"hietograma_pluvo.dat",
                                                      "hietograma_pluvo.svg", "pluvo.dat"}));
}

}  // namespace

// ---- Outputs committed together, limits and signals --------------------------

namespace {

std::function<void()> file_size_limit(rlim_t bytes) {
  return [bytes] {
    struct rlimit limit = {bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  };
}

const std::string big_message = ": o arquivo passa do tamanho máximo permitido\n";

}  // namespace

// Under a file size limit the write that passes it fails, the file is named
// with the reason in Portuguese, and neither output replaces an earlier one.
TEST(Failures, AFileSizeLimitIsReportedAndLeavesNoTemporary) {
  struct LimitCase {
    const char* name;
    std::string curve;
    std::string hyetograph;
    rlim_t limit;
    const char* failed;  // the output named
  };
  const LimitCase cases[] = {
      // 20 000 rows: a spreadsheet of about 850 KiB, a figure of about 140 KiB.
      {"the spreadsheet passes the limit", long_table(), long_table(), 1 << 19,
       "hietograma_pluvo.csv"},
      // Seven rows: a spreadsheet of a few hundred bytes, a larger figure.
      {"the figure passes the limit", good, good, 4096, "hietograma_pluvo.svg"},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    both(folder, c.curve, c.hyetograph);
    folder.write("hietograma_pluvo.svg", "old figure");
    folder.write("hietograma_pluvo.csv", "old sheet");
    std::vector<std::string> before = folder.names();
    grafico_test::Setup setup;
    setup.in_child = file_size_limit(c.limit);
    grafico_test::Result result = grafico_test::run_grafico(folder, {"-c"}, setup);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "pluvo-grafico: não foi possível gravar '" + std::string(c.failed) + "'" +
                              big_message);
    EXPECT_EQ(folder.names(), before);
    EXPECT_EQ(folder.read("hietograma_pluvo.svg"), "old figure");
    EXPECT_EQ(folder.read("hietograma_pluvo.csv"), "old sheet");
  }
}

// A folder in the place of one output: the other is not replaced either.
TEST(Failures, AFolderInThePlaceOfOneOutputKeepsTheOtherAsItWas) {
  for (const char* in_the_way : {"hietograma_pluvo.svg", "hietograma_pluvo.csv"}) {
    SCOPED_TRACE(in_the_way);
    Folder folder;
    both(folder, good, good);
    std::filesystem::create_directory(folder.file(in_the_way));
    std::string other = std::string(in_the_way) == "hietograma_pluvo.svg" ? "hietograma_pluvo.csv"
                                                                          : "hietograma_pluvo.svg";
    folder.write(other, "old output");
    std::vector<std::string> before = folder.names();
    grafico_test::Result result = grafico_test::run_grafico(folder, {"-c"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "pluvo-grafico: não foi possível gravar '" + std::string(in_the_way) +
                              "': é uma pasta\n");
    EXPECT_EQ(folder.read(other), "old output");
    EXPECT_EQ(folder.names(), before);
  }
}

// A full disk (a small file system of its own, mounted in a mount namespace
// of the run's own, so nothing stays mounted): the spreadsheet fills it, and
// the spreadsheet is named, not the figure written after it.
TEST(Failures, AFullDiskNamesTheFileThatFilledIt) {
  Folder folder;
  both(folder, long_table(), long_table());
  std::filesystem::create_directory(folder.file("cheio"));
  // $0 the mount point, $1 the program.
  const std::string script =
      "mount -t tmpfs -o size=256k pluvo-grafico-test \"$0\" || exit 99; "
      "printf 'old sheet' > \"$0/hietograma_pluvo.csv\"; "
      "\"$1\" -c -o \"$0\"; echo \"status $?\"; ls -A \"$0\"; cat \"$0/hietograma_pluvo.csv\"";
  grafico_test::Result result = grafico_test::run(
      folder, "unshare", {"-m", "sh", "-c", script, "cheio", PLUVO_GRAFICO_EXECUTABLE});
  if (result.status != 0) {
    GTEST_SKIP() << "no mount namespace with a tmpfs here (needs root): " << result.err;
  }
  EXPECT_EQ(result.out, "status 1\nhietograma_pluvo.csv\nold sheet");
  EXPECT_EQ(result.err,
            "pluvo-grafico: não foi possível gravar 'cheio/hietograma_pluvo.csv': não há espaço no "
            "disco\n");
}

// An interrupt, a termination or a hang-up while the spreadsheet of a long
// table is written: the program ends by that signal, its temporary files are
// gone, and the outputs of an earlier run stay as they were.
TEST(Failures, SignalsRemoveTheTemporaryFiles) {
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder, "0\n120 0 0 0\n10\n1000000\n1\n0\n").status, 0);
  folder.write("hietograma_pluvo.svg", "old figure");
  folder.write("hietograma_pluvo.csv", "old sheet");
  std::vector<std::string> before = folder.names();
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    grafico_test::Setup setup;
    setup.signal = signal_number;
    grafico_test::Result result = grafico_test::run_grafico(folder, {"-c"}, setup);
    EXPECT_EQ(result.signal, signal_number) << "status " << result.status;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(folder.names(), before);
    EXPECT_EQ(folder.read("hietograma_pluvo.svg"), "old figure");
    EXPECT_EQ(folder.read("hietograma_pluvo.csv"), "old sheet");
  }
}

// SIGKILL cannot be caught: a run killed while it writes leaves its
// temporaries. The next run names each of them, removes none (another run
// could be writing it), and ends as it would.
TEST(Failures, WhatAKilledRunLeavesIsNamedByTheNext) {
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder, "0\n120 0 0 0\n10\n1000000\n1\n0\n").status, 0);
  grafico_test::Setup setup;
  setup.signal = SIGKILL;
  grafico_test::Result killed = grafico_test::run_grafico(folder, {"-c"}, setup);
  EXPECT_EQ(killed.signal, SIGKILL) << "status " << killed.status;
  std::vector<std::string> left = grafico_test::temporaries(folder);
  ASSERT_FALSE(left.empty());
  std::sort(left.begin(), left.end());
  grafico_test::Result next = grafico_test::run_grafico(folder, {"-c"});
  EXPECT_EQ(next.status, 0);
  std::string named;
  for (const std::string& name : left) {
    named += "pluvo-grafico: aviso: '" + name +
             "' parece ser um arquivo temporário de uma execução interrompida (por SIGKILL ou por "
             "falta de energia): confira-o e apague-o, se nenhuma outra execução estiver gravando "
             "nesta pasta\n";
  }
  EXPECT_EQ(next.err.substr(0, named.size()), named);
  std::vector<std::string> still = grafico_test::temporaries(folder);
  std::sort(still.begin(), still.end());
  EXPECT_EQ(still, left);
}
