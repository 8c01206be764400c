// What the built pluvo-estudo leaves in its folder: this run's outputs, all
// new; an earlier study's files left and named; nothing when a storm's
// output cannot be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temporary_folder.h"

namespace {

support::RunResult run_estudo(const support::TemporaryFolder& folder,
                              const std::vector<std::string>& arguments) {
  return support::run_program(PLUVO_ESTUDO_EXECUTABLE, arguments, folder.path(), "");
}

TEST(EstudoOutputs, AnEarlierStudysFilesAreLeftAndNamed) {
  support::TemporaryFolder folder("pluvo-estudo");
  folder.write("T2_D60_curva.dat", "antes\n");       // rewritten by this run
  folder.write("T100_D60_curva.dat", "antes\n");     // an earlier study's, left
  folder.write("T100_D60.svg", "antes\n");           // the same
  folder.write("obra_T2_D60_curva.dat", "antes\n");  // another prefix's: not this run's kind
  folder.write("notas.txt", "antes\n");
  support::RunResult result = run_estudo(
      folder, {"--municipio=tubarao", "--tr=2;5", "--duracao=60", "--intervalo=5", "--csv"});
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.out.rfind("T (anos)  Duração (min)", 0), 0u) << result.out;
  EXPECT_EQ(result.err,
            "pluvo-estudo: aviso: ficaram na pasta, de um estudo anterior, sem ser regravados: "
            "T100_D60.svg, T100_D60_curva.dat\n");
  const std::vector<std::string> expected = {
      "T100_D60.svg",     "T100_D60_curva.dat",    "T2_D60.svg",
      "T2_D60_curva.dat", "T2_D60_hietograma.dat", "T5_D60.svg",
      "T5_D60_curva.dat", "T5_D60_hietograma.dat", "estudo.csv",
      "notas.txt",        "obra_T2_D60_curva.dat"};
  EXPECT_EQ(folder.names(), expected);
  // 60 minutes in steps of 5: twelve intervals and the starting row.
  EXPECT_EQ(folder.read("T2_D60_curva.dat").size(), 13u * 54);
  EXPECT_EQ(folder.read("T100_D60_curva.dat"), "antes\n");
  EXPECT_EQ(folder.read("obra_T2_D60_curva.dat"), "antes\n");
}

TEST(EstudoOutputs, TheOutputFolderTakesThemAll) {
  support::TemporaryFolder folder("pluvo-estudo");
  std::filesystem::create_directory(folder.file("chuvas"));
  support::RunResult result =
      run_estudo(folder, {"--municipio=florianopolis", "--tr=10", "--duracao=30", "--intervalo=10",
                          "--saida=chuvas", "--nome=fpolis", "--relatorio", "--swmm"});
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"chuvas"});
  const std::vector<std::string> expected = {"fpolis_T10_D30.svg", "fpolis_T10_D30_curva.dat",
                                             "fpolis_T10_D30_hietograma.dat", "fpolis_estudo.html",
                                             "fpolis_estudo_swmm.txt"};
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.file("chuvas"))) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, expected);
}

// At the longest name every file is written, the longest of them 255 bytes
// (255 less "_T2.5_D120_hietograma.dat", 25 bytes counted by hand); one byte
// more is refused while the options read (the options' test).
TEST(EstudoOutputs, ANameAtItsLimitWritesEveryFile) {
  support::TemporaryFolder folder("pluvo-estudo");
  const std::string nome(230, 'a');
  support::RunResult result =
      run_estudo(folder, {"--municipio=tubarao", "--tr=25;2.5", "--duracao=7.5;120",
                          "--intervalo=2.5", "--nome=" + nome, "--csv", "--relatorio", "--swmm"});
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  std::vector<std::string> expected;
  for (const char* tempo : {"25", "2.5"}) {
    for (const char* duracao : {"7.5", "120"}) {
      const std::string stem = nome + "_T" + tempo + "_D" + duracao;
      for (const char* ending : {".svg", "_curva.dat", "_hietograma.dat"}) {
        expected.push_back(stem + ending);
      }
    }
  }
  for (const char* ending : {".csv", ".html", "_swmm.txt"}) {
    expected.push_back(nome + "_estudo" + ending);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.names(), expected);
  EXPECT_EQ((nome + "_T2.5_D120_hietograma.dat").size(), 255u);
  EXPECT_FALSE(folder.read(nome + "_T2.5_D120_hietograma.dat").empty());
}

TEST(EstudoOutputs, NothingIsWrittenWhenOneOutputCannotBeMade) {
  support::TemporaryFolder folder("pluvo-estudo");
  folder.write("T2_D60_curva.dat", "antes\n");
  // 0.0125 min is 0.75 s: the SWMM block takes whole seconds only, and the
  // 60-minute storm, which it could take, is not written either.
  support::RunResult result = run_estudo(
      folder,
      {"--municipio=tubarao", "--tr=2", "--duracao=60 0,05", "--intervalo=0,0125", "--swmm"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.err.rfind("pluvo-estudo: o intervalo de 0.0125 min não é um número inteiro de "
                             "segundos",
                             0),
            0u)
      << result.err;
  EXPECT_NE(result.err.find("; nada foi gravado\n"), std::string::npos) << result.err;
  EXPECT_EQ(folder.names(), std::vector<std::string>{"T2_D60_curva.dat"});
  EXPECT_EQ(folder.read("T2_D60_curva.dat"), "antes\n");
}

// A temporary's name as the programs make theirs (a dot, six letters or
// digits, ".tmp"), which a run killed outright leaves: named after the run,
// in the folder's path as given, and left where it is.
TEST(EstudoOutputs, AKilledRunsTemporaryIsNamedAndLeft) {
  struct Case {
    std::vector<std::string> more;
    std::string left;  // as created and as named
  };
  const Case cases[] = {{{}, ".k3x9q2.tmp"}, {{"--saida=saida"}, "saida/.k3x9q2.tmp"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    support::TemporaryFolder folder("pluvo-estudo");
    std::filesystem::create_directory(folder.file("saida"));
    folder.write(c.left, "de uma execução morta\n");
    std::vector<std::string> arguments = {"--municipio=tubarao", "--tr=2", "--duracao=60",
                                          "--intervalo=5"};
    arguments.insert(arguments.end(), c.more.begin(), c.more.end());
    support::RunResult result = run_estudo(folder, arguments);
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(result.err, "pluvo-estudo: aviso: '" + c.left +
                              "' parece ser um arquivo temporário de uma execução interrompida "
                              "(por SIGKILL ou por falta de energia): confira-o e apague-o, se "
                              "nenhuma outra execução estiver gravando nesta pasta\n");
    EXPECT_EQ(folder.read(c.left), "de uma execução morta\n");
  }
}

TEST(EstudoOutputs, AStormThatCannotBeMadeStopsTheWholeStudy) {
  support::TemporaryFolder folder("pluvo-estudo");
  folder.write("T25_D10_curva.dat", "antes\n");
  // P = t k T^m / (t + b)^n / 60 falls beyond t = b / (n - 1) = 25 min: the
  // 60-minute storm's blocks would turn negative, and the 10-minute one,
  // which could be made, is not written either. The check, which flags this
  // set, is silenced: the refusal is the whole of standard error.
  support::RunResult result =
      run_estudo(folder, {"--k=100", "--m=0.2", "--b=5", "--n=1,2", "--tr=25", "--duracao=10 60",
                          "--intervalo=10", "--metodo=blocos", "--sem-conferencia"});
  // In steps of 10, P ∝ t / (t + 5)^1.2 is 0.4213 at 30 and 0.4151 at 40
  // (by hand): the first step to fall ends at 40.
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.err,
            "pluvo-estudo: a chuva T = 25 anos, D = 60 min foi recusada: a precipitação da IDF "
            "diminui com a duração a partir de 40 min e os intervalos ficariam negativos "
            "(coeficientes fora da sua faixa); nada foi gravado\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"T25_D10_curva.dat"});
  EXPECT_EQ(folder.read("T25_D10_curva.dat"), "antes\n");
}

// P = t k / (t + 10)^0.8 / 60 with k = 100 to 30 minutes and 400 from
// there: steps of 10 rise by 1.517, 0.677, then 8.263 mm (a small Python
// script), so the blocks lose the depth of each window from 30 minutes. The
// storm is made and said so, as the other warnings are.
TEST(EstudoOutputs, AStormWhoseDepthIsNotConcaveIsMadeAndWarnedOf) {
  support::TemporaryFolder folder("pluvo-estudo");
  support::RunResult result =
      run_estudo(folder, {"--k=100", "--m=0", "--b=10", "--n=0.8", "--k2=400", "--m2=0", "--b2=10",
                          "--n2=0.8", "--a-partir-de=30", "--tr=25", "--duracao=60",
                          "--intervalo=10", "--metodo=blocos", "--sem-conferencia"});
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.err,
            "pluvo-estudo: aviso: a chuva T = 25 anos, D = 60 min: a precipitação da IDF não é "
            "côncava a partir de 30 min; os blocos alternados não guardam a precipitação de cada "
            "janela a partir daí\n");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"T25_D60.svg", "T25_D60_curva.dat",
                                                      "T25_D60_hietograma.dat"}));
}

TEST(EstudoOutputs, TheSummaryGoesToStandardOutput) {
  support::TemporaryFolder folder("pluvo-estudo");
  // i = 120 mm/h whatever the duration, so 60 minutes hold 120 mm. The
  // fourth quartile at t = 1/6 ... 1: 0.3 t + 0.01 = 0.06, 0.11, then
  // 0.6 t - 0.115 = 0.185, 1.2 t - 0.49 = 0.31, 3.9 t - 2.575 = 0.675 and 1:
  // steps of 7.2, 6, 9, 15, 43.8 and 39 mm, the largest from 40 to 50 min.
  // No Brazilian set is flat: the check is silenced.
  support::RunResult result =
      run_estudo(folder, {"--k=120", "--m=0", "--b=0", "--n=0", "--tr=10", "--duracao=60",
                          "--intervalo=10", "--sem-conferencia"});
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "T (anos)  Duração (min)  Intensidade (mm/h)  Precipitação (mm)  Maior intervalo (mm)  "
            "Seu tempo (min)\n"
            "      10             60              120,00             120,00                 43,80  "
            "          40\u201350\n");
}

TEST(EstudoOutputs, PluvoGraficoReadsEveryPatternsTables) {
  for (const char* metodo : {"huff1", "huff2", "huff3", "huff4", "blocos", "chicago"}) {
    SCOPED_TRACE(metodo);
    support::TemporaryFolder folder("pluvo-estudo");
    support::RunResult made =
        run_estudo(folder, {"--municipio=tubarao", "--tr=25", "--duracao=120", "--intervalo=5",
                            std::string("--metodo=") + metodo});
    ASSERT_EQ(made.exit_status, 0) << made.err;
    // Its own figure beside the study's, with no warning: every record reads
    // and the table ends at its duration.
    support::RunResult drawn = support::run_program(
        PLUVO_GRAFICO_EXECUTABLE,
        {"--csv", "--nome=grafico", "T25_D120_curva.dat", "T25_D120_hietograma.dat"}, folder.path(),
        "");
    EXPECT_EQ(drawn.exit_status, 0) << drawn.err;
    EXPECT_EQ(drawn.err, "");
    // 24 intervals, the starting row and the header.
    const std::string sheet = folder.read("grafico.csv");
    EXPECT_EQ(std::count(sheet.begin(), sheet.end(), '\n'), 26);
  }
}

// Whether strace can trace a child here (a container may forbid ptrace).
bool strace_works() {
  support::TemporaryFolder folder("pluvo-estudo");
  return support::run_program("strace", {"-o", "/dev/null", "true"}, folder.path(), "")
             .exit_status == 0;
}

// A signal that comes as the study is put in place, sent by strace at the
// first, a middle or the last rename of its seven outputs: the run ends by
// it, and every file is as it was, with nothing left beside them.
TEST(EstudoOutputs, ASignalWhileTheStudyIsPutInPlaceLeavesEveryFileAsItWas) {
  if (!strace_works()) GTEST_SKIP() << "needs strace, able to trace a child";
  support::TemporaryFolder folder("pluvo-estudo");
  const std::vector<std::string> outputs = {
      "T2_D60.svg", "T2_D60_curva.dat", "T2_D60_hietograma.dat",
      "T5_D60.svg", "T5_D60_curva.dat", "T5_D60_hietograma.dat",
      "estudo.csv"};
  for (const std::string& name : outputs) folder.write(name, "antes: " + name);
  const std::vector<std::string> study = {"--municipio=tubarao", "--tr=2 5", "--duracao=60",
                                          "--intervalo=5", "--csv"};
  const char* calls = "rename,renameat,renameat2";
  for (const char* when : {"1", "4", "7"}) {
    SCOPED_TRACE(std::string("SIGTERM at rename ") + when);
    std::vector<std::string> arguments = {
        "-o",
        "/dev/null",
        "-e",
        std::string("trace=") + calls,
        "-e",
        std::string("inject=") + calls + ":signal=SIGTERM:when=" + when,
        PLUVO_ESTUDO_EXECUTABLE};
    arguments.insert(arguments.end(), study.begin(), study.end());
    support::RunResult result = support::run_program("strace", arguments, folder.path(), "");
    // strace ends by the signal that ended the program.
    EXPECT_TRUE(result.signal == SIGTERM || result.exit_status == 128 + SIGTERM)
        << "status " << result.exit_status << ", signal " << result.signal;
    EXPECT_EQ(folder.names(), outputs);
    for (const std::string& name : outputs) EXPECT_EQ(folder.read(name), "antes: " + name);
  }
  // Untraced, the same run puts them all in place.
  support::RunResult untraced = run_estudo(folder, study);
  ASSERT_EQ(untraced.exit_status, 0) << untraced.err;
  for (const std::string& name : outputs) EXPECT_NE(folder.read(name), "antes: " + name);
}

}  // namespace
