// The command line of the built program: help, version, usage errors, and
// the output folder in its usual forms.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "grafico_test/program_runner.h"

namespace {

using grafico_test::Folder;

const char* const usage_hint = "; veja 'pluvo-grafico --help'\n";

struct UsageCase {
  std::vector<std::string> arguments;
  int status;
  std::string out;  // the start of standard output
  std::string err;  // the whole of standard error
};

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
    EXPECT_EQ(result.out.rfind(c.out, 0), 0u) << result.out;
    if (c.out.empty()) {
      EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(result.err, c.err);
    EXPECT_TRUE(folder.names().empty());
  }
}

struct PlacementCase {
  std::vector<std::string> arguments;
  std::string folder;  // where the results go, relative to the run's folder
  bool spreadsheet;
  std::string name = "hietograma_pluvo";
};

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
    if (c.spreadsheet && arguments.size() == 1 && arguments[0] == "--saida=saida") {
      arguments.push_back("--csv");
    }
    std::string trace;
    for (const std::string& a : arguments) trace += a + " ";
    SCOPED_TRACE(trace);
    Folder folder;
    ASSERT_EQ(grafico_test::run_pluvo(folder).status, 0);
    std::filesystem::create_directory(folder.file("saida"));
    std::filesystem::create_directory(folder.file("dados"));
    for (const char* name : {"pluvo.dat", "hietograma_pluvo.dat"}) {
      std::filesystem::copy_file(folder.file(name), folder.file(std::string("dados/") + name));
    }
    std::filesystem::copy_file(folder.file("pluvo.dat"), folder.file("-curva.dat"));
    std::filesystem::copy_file(folder.file("hietograma_pluvo.dat"), folder.file("-hietograma.dat"));
    grafico_test::Result result = grafico_test::run_grafico(folder, arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    std::string where = c.folder == "." ? "" : c.folder + "/";
    EXPECT_TRUE(folder.exists(where + c.name + ".svg"));
    EXPECT_EQ(folder.exists(where + c.name + ".csv"), c.spreadsheet);
    if (c.folder != ".") {
      EXPECT_FALSE(folder.exists(c.name + ".svg"));
    }
    if (c.name != "hietograma_pluvo") {
      EXPECT_FALSE(folder.exists(where + "hietograma_pluvo.svg"));
      EXPECT_FALSE(folder.exists(where + "hietograma_pluvo.csv"));
    }
  }
}

// A file name holds at most 255 bytes (ext4, tmpfs): with "_swmm.txt", the
// longest ending, a name may have 255 - 9 = 246 (worked by hand), counted in
// bytes, each "ã" two. The longest writes all four results; one byte more is
// refused before anything is written.
TEST(Options, TheLongestNameWritesEveryResultAndOneByteMoreIsRefused) {
  std::string longest;
  for (int i = 0; i < 123; ++i) longest += "ã";
  ASSERT_EQ(longest.size(), 246u);
  Folder folder;
  ASSERT_EQ(grafico_test::run_pluvo(folder).status, 0);
  grafico_test::Result result =
      grafico_test::run_grafico(folder, {"--csv", "--swmm", "--relatorio", "--nome=" + longest});
  ASSERT_EQ(result.status, 0) << result.err;
  for (const char* ending : {".svg", ".csv", ".html", "_swmm.txt"}) {
    EXPECT_TRUE(folder.exists(longest + ending)) << ending;
  }
  Folder other;
  ASSERT_EQ(grafico_test::run_pluvo(other).status, 0);
  result = grafico_test::run_grafico(other, {"--csv", "--nome=" + longest + "a"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err,
            "pluvo-grafico: o nome dos resultados tem 247 bytes; cabem até 246 (um "
            "acento conta dois), para que BASE_swmm.txt caiba nos 255 bytes de um nome "
            "de arquivo" +
                std::string(usage_hint));
  EXPECT_FALSE(other.exists(longest + "a.svg"));
  EXPECT_FALSE(other.exists(longest + "a.csv"));
}

}  // namespace
