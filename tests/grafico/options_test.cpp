// The command line of the built program: help, version, usage errors, and
// the output folder in its usual forms.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "grafico_test/program_runner.h"

namespace {

using grafico_test::Folder;

// A plain pointer, so the rows below build a std::string first for + to join the two. Standard
// error is compared whole, so the final newline counts too.
const char* const usage_hint = "; veja 'pluvo-grafico --help'\n";

struct UsageCase {
  std::vector<std::string> arguments;
  int status;
  std::string out;  // the start of standard output
  std::string err;  // the whole of standard error
};

// Each row needs at least one argument, because the test names its trace after the first. Rows
// with status 2 leave the expected output empty, which the test takes as a demand for silence on
// standard output.
const UsageCase usage_cases[] = {
    {{"--help"}, 0, "Uso: pluvo-grafico [OPÇÕES] [CURVA [HIETOGRAMA]]\n", ""},
    {{"-h"}, 0, "Uso: pluvo-grafico [OPÇÕES] [CURVA [HIETOGRAMA]]\n", ""},
    {{"--version"}, 0, "pluvo-grafico 1.0.0\n", ""},
    {{"-V"}, 0, "pluvo-grafico 1.0.0\n", ""},
    {{"--bogus"}, 2, "", std::string("pluvo-grafico: opção desconhecida '--bogus'") + usage_hint},
    {{"-x"}, 2, "", std::string("pluvo-grafico: opção desconhecida '-x'") + usage_hint},
    {{"-o"},
     2,
     "",
     std::string("pluvo-grafico: a opção '-o' precisa de um argumento (a pasta)") + usage_hint},
    {{"--csv=sim"},
     2,
     "",
     std::string("pluvo-grafico: a opção '--csv' não aceita argumento") + usage_hint},
    {{"--nome=../fora"},
     2,
     "",
     std::string("pluvo-grafico: o nome dos resultados '../fora' deve ser um nome de arquivo, sem "
                 "'/', '\\' nem ':' (a pasta vai em --saida)") +
         usage_hint},
    {{"a", "b", "c"},
     2,
     "",
     std::string("pluvo-grafico: operando a mais: 'c' (no máximo CURVA e HIETOGRAMA)") +
         usage_hint},
};

TEST(Options, HelpVersionAndUsageErrors) {
  for (const UsageCase& c : usage_cases) {
    SCOPED_TRACE(c.arguments[0]);
    Folder folder;
    grafico_test::Result result = grafico_test::run_grafico(folder, c.arguments);
    EXPECT_EQ(result.status, c.status);
    // rfind with position 0 can match only at the very start, so this is a prefix test. An empty
    // prefix matches any output, hence the stricter check that follows.
    EXPECT_EQ(result.out.rfind(c.out, 0), 0u) << result.out;
    if (c.out.empty()) {
      EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(result.err, c.err);
    // Neither help nor a refused command line may leave a file behind in the folder, which started
    // empty.
    EXPECT_TRUE(folder.names().empty());
  }
}

struct PlacementCase {
  std::vector<std::string> arguments;
  std::string folder;  // where the results go, relative to the run's folder
  bool spreadsheet;
  // The base name without its ending; the default lets rows that don't pass --nome leave it out.
  std::string name = "hietograma_pluvo";
};

// The rows cover the value of -o apart, attached, and bundled after -c, and the long form with a
// space or an equals sign. After "--", names that begin with a dash are read as operands, not
// options.
const PlacementCase placement_cases[] = {
    {{}, ".", false},
    {{"-c"}, ".", true},
    {{"-o", "saida"}, "saida", false},
    {{"-osaida"}, "saida", false},
    {{"--saida", "saida"}, "saida", false},
    {{"--saida=saida"}, "saida", true},  // with --csv added below
    {{"-co", "saida"}, "saida", true},
    {{"dados/pluvo.dat", "dados/hietograma_pluvo.dat", "-c", "-o", "saida"}, "saida", true},
    {{"--", "-curva.dat", "-hietograma.dat"}, ".", false},
    {{"--nome", "tubarao_t25", "-c"}, ".", true, "tubarao_t25"},
    {{"-co", "saida", "--nome=Tubarão T 25", "--titulo=Tubarão"}, "saida", true, "Tubarão T 25"},
};

TEST(Options, ResultsGoWhereTheCommandLineSays) {
  for (const PlacementCase& c : placement_cases) {
    std::vector<std::string> arguments = c.arguments;
    // Only the row holding just --saida=saida is changed: it runs as "--saida=saida --csv", so the
    // long spelling of -c is covered too. The table is const, so the option goes into a copy.
    if (c.spreadsheet && arguments.size() == 1 && arguments[0] == "--saida=saida") {
      arguments.push_back("--csv");
    }
    std::string trace;
    for (const std::string& a : arguments) trace += a + " ";
    SCOPED_TRACE(trace);
    Folder folder;
    ASSERT_EQ(grafico_test::run_pluvo(folder).status, 0);
    // Both folders and all the copies are made for every row, used or not, so that one setup
    // serves the whole table.
    std::filesystem::create_directory(folder.file("saida"));
    std::filesystem::create_directory(folder.file("dados"));
    for (const char* name : {"pluvo.dat", "hietograma_pluvo.dat"}) {
      std::filesystem::copy_file(folder.file(name), folder.file(std::string("dados/") + name));
    }
    std::filesystem::copy_file(folder.file("pluvo.dat"), folder.file("-curva.dat"));
    std::filesystem::copy_file(folder.file("hietograma_pluvo.dat"), folder.file("-hietograma.dat"));
    grafico_test::Result result = grafico_test::run_grafico(folder, arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    // For "saida" the prefix is "saida/", giving "saida/hietograma_pluvo.svg"; for "." it is
    // empty.
    std::string where = c.folder == "." ? "" : c.folder + "/";
    EXPECT_TRUE(folder.exists(where + c.name + ".svg"));
    // Comparing with the flag checks both ways: the CSV is there when asked for and absent when
    // not.
    EXPECT_EQ(folder.exists(where + c.name + ".csv"), c.spreadsheet);
    // Skipped for ".", where this path is the one just required to exist.
    if (c.folder != ".") {
      EXPECT_FALSE(folder.exists(c.name + ".svg"));
    }
    // A chosen name replaces the default one, so no result may appear under both.
    if (c.name != "hietograma_pluvo") {
      EXPECT_FALSE(folder.exists(where + "hietograma_pluvo.svg"));
      EXPECT_FALSE(folder.exists(where + "hietograma_pluvo.csv"));
    }
  }
}

// A file name holds at most 255 bytes (ext4, tmpfs): the results' name may
// have 255 less the longest ending of the results asked for (worked by hand:
// 255 - 9 for "_swmm.txt", 255 - 5 for ".html", 255 - 4 for ".svg" and
// ".csv"), counted in bytes, each "ã" two. The longest writes every result;
// one byte more is refused before anything is written.
struct NameLimitCase {
  std::vector<std::string> arguments;
  // In bytes, and equal to 255 less the size of longest_ending; the two must change together.
  std::size_t longest;
  std::vector<std::string> endings;
  std::string longest_ending;
};

// The figure is expected in every row, as no option asks for it. With --csv alone the two endings
// tie at four bytes, and the message names ".svg".
const NameLimitCase name_limit_cases[] = {
    {{"--csv", "--swmm", "--relatorio"}, 246, {".svg", ".csv", ".html", "_swmm.txt"}, "_swmm.txt"},
    {{"--swmm"}, 246, {".svg", "_swmm.txt"}, "_swmm.txt"},
    {{"--relatorio"}, 250, {".svg", ".html"}, ".html"},
    {{"--csv"}, 251, {".svg", ".csv"}, ".svg"},
};

// A name of `bytes` bytes, all "ã" but an "a" when the count is odd.
std::string accented_name(std::size_t bytes) {
  // Adds two bytes at a time while they fit: 246 gives 123 "ã", and 251 gives 125 of them and a
  // final "a".
  std::string name;
  while (name.size() + 2 <= bytes) name += "ã";
  if (name.size() < bytes) name += "a";
  return name;
}

TEST(Options, TheLongestNameWritesEveryResultAndOneByteMoreIsRefused) {
  for (const NameLimitCase& c : name_limit_cases) {
    SCOPED_TRACE(c.arguments[0] + " " + std::to_string(c.longest));
    const std::string longest = accented_name(c.longest);
    // Guards the helper: the limit is only tested if the name has exactly this many bytes.
    ASSERT_EQ(longest.size(), c.longest);
    Folder folder;
    ASSERT_EQ(grafico_test::run_pluvo(folder).status, 0);
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("--nome=" + longest);
    grafico_test::Result result = grafico_test::run_grafico(folder, arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    for (const std::string& ending : c.endings) {
      EXPECT_TRUE(folder.exists(longest + ending)) << ending;
    }

    const std::string over = accented_name(c.longest + 1);
    // A second fresh folder, so that nothing from the accepted run is present when the refused one
    // is checked.
    Folder other;
    ASSERT_EQ(grafico_test::run_pluvo(other).status, 0);
    // The name was pushed last, so replacing the back keeps the row's options as they were.
    arguments.back() = "--nome=" + over;
    result = grafico_test::run_grafico(other, arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "pluvo-grafico: o nome dos resultados tem " +
                              std::to_string(c.longest + 1) + " bytes; cabem até " +
                              std::to_string(c.longest) + " (um acento conta dois), para que BASE" +
                              c.longest_ending + " caiba nos 255 bytes de um nome de arquivo" +
                              usage_hint);
    // Shorter endings might still fit: with --relatorio the refused name has 251 bytes, and ".svg"
    // brings it to just 255. Its absence shows that the whole run is refused, not only the file
    // that is too long.
    for (const std::string& ending : c.endings) {
      EXPECT_FALSE(other.exists(over + ending)) << ending;
    }
  }
}

}  // namespace
