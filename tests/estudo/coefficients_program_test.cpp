// The built pluvo-estudo with the engineer's own coefficients: the check's
// lines on standard error, never stopping a run; the fit of a printed table
// from a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temporary_folder.h"

namespace {

// Runs the built pluvo-estudo as a child process and judges it by its exit status, its two output
// streams and the files it leaves. Each test writes its tables into a temporary folder, and
// run_estudo hands that folder's path to the child, so a relative name such as tabela.txt is found
// there. lines_of cuts the captured text where a test needs whole lines. The fit's printed options
// also go back into a second run, which ties the output of one command to the input of the next.
support::RunResult run_estudo(const support::TemporaryFolder& folder,
                              const std::vector<std::string>& arguments) {
  return support::run_program(PLUVO_ESTUDO_EXECUTABLE, arguments, folder.path(), "");
}

// A final newline adds no empty line: "a\nb\n" gives two lines, and empty text gives none, which
// is what a run without findings is compared with. A blank line in the middle is kept as an empty
// string.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    // On a last line without a newline, end is npos and end + 1 would wrap to 0, starting the loop
    // over for ever; the size ends it instead.
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// Each set runs twice with the same storm, with the check and then with --sem-conferencia.
// Whatever the check finds, the exit status stays 0 and the files are made.
TEST(EstudoCheck, FindingsGoToStandardErrorAndTheRunGoesOn) {
  const std::vector<std::string> study = {"--tr=10", "--duracao=60", "--intervalo=5"};
  struct Case {
    std::vector<std::string> set;
    std::vector<std::string> err;  // every line
  };
  // In the last set the storm is 1123 · 10^22 / 60^194, about 10^-320 mm/h, which the finding
  // prints as 0,0.
  const Case cases[] = {
      {{"--municipio=tubarao"}, {}},
      {{"--k=1123,22", "--m=0,194", "--b=14,685", "--n=0,792"}, {}},
      {{"--daee=34,5743;20;-0,8809;2,6906;10;-0,6683;-0,4766;-0,8977", "--validade=10-1440"}, {}},
      // The dialogue's trap typed into the study, and a storm beyond the
      // set's validity.
      {{"--k=1123", "--m=22", "--b=0", "--n=194", "--validade=5-30"},
       {"conferência: m = 22 fora de 0,05 a 0,4: a vírgula separou os valores? use o ponto decimal",
        "conferência: n = 194 fora de 0,35 a 1,4: a vírgula separou os valores? use o ponto "
        "decimal",
        "conferência: i(10 anos, 60 min) = 0,0 mm/h fora de 20 a 200 mm/h: segue dos valores "
        "fora de suas faixas",
        "conferência: D = 60 min fora da validade do conjunto, 5 a 30 min: a fonte não garante a "
        "intensidade dessa duração"}},
  };
  for (const Case& c : cases) {
    // The set goes first so that arguments[0], used for the trace, tells the cases apart.
    std::vector<std::string> arguments = c.set;
    arguments.insert(arguments.end(), study.begin(), study.end());
    SCOPED_TRACE(arguments[0]);
    support::TemporaryFolder folder("pluvo-estudo");
    support::RunResult result = run_estudo(folder, arguments);
    EXPECT_EQ(result.exit_status, 0) << result.err;
    // The whole list is compared, so an extra finding fails as surely as a missing one, and so
    // does a change of order.
    EXPECT_EQ(lines_of(result.err), c.err);
    EXPECT_EQ(folder.names().size(), 3u) << "the storm's two tables and its figure";
    // Only this option differs from the first run, so an empty standard error is its doing. The
    // fresh folder keeps the first run's files out of the second.
    arguments.push_back("--sem-conferencia");
    support::TemporaryFolder silenced("pluvo-estudo");
    EXPECT_EQ(run_estudo(silenced, arguments).err, "");
  }
}

// Tubarão's table to two decimals (Python 3:
// '%.2f' % (1123.22 * T**0.194 / (t + 14.685)**0.792)), one cell of
// 30 min and 10 years typed ten times too large in the second.
const char* const tubarao_table =
    "min;2;10;100\n5;121,31;165,77;259,13\n10;101,40;138,57;216,60\n30;63,38;86,60;135,37\n"
    "60;42,20;57,66;90,13\n240;15,97;21,82;34,11\n1440;4,02;5,49;8,58\n";
// Apart from 866,0 in place of 86,60 the cells match tubarao_table; the test below names that cell
// by its row and column, so the two tables should change together.
const char* const mistyped_table =
    "min;2;10;100\n5;121,31;165,77;259,13\n10;101,40;138,57;216,60\n30;63,38;866,0;135,37\n"
    "60;42,20;57,66;90,13\n240;15,97;21,82;34,11\n1440;4,02;5,49;8,58\n";

TEST(EstudoFit, PrintsTheSetAsTheNextCommandTakesIt) {
  support::TemporaryFolder folder("pluvo-estudo");
  folder.write("tabela.txt", tubarao_table);
  support::RunResult result = run_estudo(folder, {"--ajustar=tabela.txt"});
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const std::vector<std::string> out = lines_of(result.out);
  // The lines below index out[0] and out[1], so a shorter output has to stop the test here.
  ASSERT_GE(out.size(), 2u) << result.out;
  EXPECT_EQ(out[0], "Coeficientes ajustados (i = k·T^m / (t + b)^n, mm/h):");
  // Near Tubarão's own set, as the fit's unit tests hold it.
  EXPECT_TRUE(out[1].starts_with("--k=112")) << out[1];
  // Only the leading digits are held, since a table rounded to two decimals gives back a set near
  // the original, not equal to it: 0.19 admits 0.194 and its neighbours. The options are printed
  // with a decimal point, unlike the tables.
  EXPECT_NE(out[1].find(" --m=0.19"), std::string::npos) << out[1];
  EXPECT_NE(out[1].find(" --b=14."), std::string::npos) << out[1];
  EXPECT_NE(out[1].find(" --n=0.79"), std::string::npos) << out[1];
  EXPECT_NE(result.out.find("Maior erro: "), std::string::npos) << result.out;

  // The printed options make the study they were fitted for.
  std::vector<std::string> next;
  // Cuts the line at its spaces into one argument each. For the last option find gives npos, which
  // min turns into the size; at then passes the size and the loop ends.
  for (std::size_t at = 0; at < out[1].size();) {
    const std::size_t end = std::min(out[1].find(' ', at), out[1].size());
    next.push_back(out[1].substr(at, end - at));
    at = end + 1;
  }
  for (const char* storm : {"--tr=10", "--duracao=60", "--intervalo=5"}) next.push_back(storm);
  support::TemporaryFolder study("pluvo-estudo");
  support::RunResult made = run_estudo(study, next);
  EXPECT_EQ(made.exit_status, 0) << made.err;
  // Silence here also means that the check has nothing against the fitted set.
  EXPECT_EQ(made.err, "");
  // 57.66 mm/h printed for 10 years and 60 minutes.
  EXPECT_NE(made.out.find("57,6"), std::string::npos) << made.out;
}

// The first run must leave the folder with nothing but its input; the second must put the report
// in saida and nowhere else.
TEST(EstudoFit, WritesItsReportOnlyWhenAskedAndInTheFolderAsked) {
  support::TemporaryFolder folder("pluvo-estudo");
  folder.write("tabela.txt", tubarao_table);
  EXPECT_EQ(run_estudo(folder, {"--ajustar=tabela.txt"}).exit_status, 0);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"tabela.txt"});
  std::filesystem::create_directory(folder.file("saida"));
  // What a killed run left there (a temporary's name as the programs make
  // theirs) is named after the report, and left.
  folder.write("saida/.k3x9q2.tmp", "");
  support::RunResult result =
      run_estudo(folder, {"--ajustar=tabela.txt", "--relatorio", "--saida=saida", "--nome=obra"});
  EXPECT_EQ(result.exit_status, 0) << result.err;
  // The leftover file brings a warning only: the exit status is 0 and the report is still written.
  EXPECT_EQ(result.err,
            "pluvo-estudo: aviso: 'saida/.k3x9q2.tmp' parece ser um arquivo temporário de uma "
            "execução interrompida (por SIGKILL ou por falta de energia): confira-o e apague-o, "
            "se nenhuma outra execução estiver gravando nesta pasta\n");
  EXPECT_TRUE(std::filesystem::exists(folder.file("saida/.k3x9q2.tmp")));
  // names() gives the folder saida itself and not what is in it, so a report written beside the
  // table would show up here.
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"saida", "tabela.txt"}));
  const std::string report = folder.read("saida/obra_ajuste.html");
  EXPECT_TRUE(report.starts_with("<!DOCTYPE html>")) << report.substr(0, 80);
  EXPECT_NE(report.find("<td>57,66</td>"), std::string::npos);
}

// A wrong value in a readable table still gets a fit, with status 0 and a warning; a table that
// cannot be read or fitted gets status 1, an empty standard output and one exact message.
TEST(EstudoFit, AMistypedCellIsNamedAndTheTablesThatCannotBeReadAreRefused) {
  support::TemporaryFolder folder("pluvo-estudo");
  folder.write("errada.txt", mistyped_table);
  support::RunResult mistyped = run_estudo(folder, {"--ajustar=errada.txt"});
  EXPECT_EQ(mistyped.exit_status, 0) << mistyped.err;
  // The search starts at the per cent sign, leaving the size of the error open. The cell typed as
  // 866,0 is shown with two decimals.
  EXPECT_NE(mistyped.out.find("% em 30 min e 10 anos (impressa 866,00"), std::string::npos)
      << mistyped.out;
  // The error is negative because the fitted value lies far below the 866 in the table.
  EXPECT_TRUE(mistyped.err.starts_with("pluvo-estudo: aviso: o maior erro do ajuste, -"))
      << mistyped.err;
  EXPECT_NE(mistyped.err.find("% em 30 min e 10 anos, passa de 2 %"), std::string::npos)
      << mistyped.err;

  struct Case {
    const char* name;
    const char* text;  // nullptr: no such file
    std::vector<std::string> more;
    std::string err;
  };
  // The third case gives the good table: from 240 min on it has only the rows 240 and 1440, one
  // short of the three that a range needs.
  const Case cases[] = {
      {"virgulas.csv",
       "min,2,10\n5,121.31,165.77\n",
       {},
       "pluvo-estudo: 'virgulas.csv', linha 1: a tabela parece separada só por vírgulas; aqui a "
       "vírgula é a marca decimal (121,31): separe as colunas por ';', tabulação ou espaços\n"},
      {"curta.txt",
       "min;2;10\n5;121,31;165,77\n60;42,20;57,66\n",
       {},
       "pluvo-estudo: o ajuste de 'curta.txt' não foi feito: a tabela tem 2 durações: são "
       "precisas ao menos três para fixar b e n\n"},
      {"faixas.txt",
       tubarao_table,
       {"--a-partir-de=240"},
       "pluvo-estudo: o ajuste de 'faixas.txt' não foi feito: a faixa a partir de 240 min tem 2 "
       "durações: são precisas ao menos três para fixar b e n\n"},
      {"nenhuma.txt",
       nullptr,
       {},
       "pluvo-estudo: a tabela 'nenhuma.txt' (--ajustar) não existe ou não é um arquivo\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    support::TemporaryFolder tables("pluvo-estudo");
    // Without the write the folder stays empty, which is the case of the missing file.
    if (c.text != nullptr) tables.write(c.name, c.text);
    std::vector<std::string> arguments = {std::string("--ajustar=") + c.name};
    arguments.insert(arguments.end(), c.more.begin(), c.more.end());
    support::RunResult result = run_estudo(tables, arguments);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.err);
  }
}

}  // namespace
