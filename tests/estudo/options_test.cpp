// The built pluvo-estudo's command line: help, version, and every refusal
// with its message and status, the folder untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temporary_folder.h"

namespace {

// Runs the built program as a child process and checks its exit status, its standard output and
// error, and what is left in a temporary folder. The refusals are a table: study() gives many
// entries a complete base command line, and one loop runs each entry in a folder of its own,
// expecting this hint after the messages when the status is 2. A second test covers the help and
// version texts, including the failure when standard output cannot take them.
const char* const hint = "pluvo-estudo: veja 'pluvo-estudo --help'\n";

// Every run here goes through this helper except the ones into /dev/full, which pass their own
// RunOptions to run_program.
support::RunResult run_estudo(const support::TemporaryFolder& folder,
                              const std::vector<std::string>& arguments) {
  return support::run_program(PLUVO_ESTUDO_EXECUTABLE, arguments, folder.path(), "");
}

// A whole study but for what each case changes.
std::vector<std::string> study(std::vector<std::string> more) {
  // With T = 25 and D = 120 the base study's files are named T25_D120_..., which the refusal test
  // relies on when it plants an earlier T25_D120_curva.dat. Changing these numbers means changing
  // that name too.
  std::vector<std::string> arguments = {"--municipio=tubarao", "--tr=25", "--duracao=120",
                                        "--intervalo=5"};
  // The extra arguments are added after the base ones and replace nothing. A second --municipio or
  // --intervalo is therefore refused as given twice, with the later value quoted, while --tr
  // gathers its values: '25,0' after the base's 25 is refused as a repeated storm, not as a
  // repeated option.
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// One command line and the exact outcome expected of it. The table fills the members by position,
// so their order here must match the order in each entry.
struct Refusal {
  std::vector<std::string> arguments;
  // 2 where the command line itself is refused; 1 for the entry whose output folder does not
  // exist, which gets no hint.
  int status;
  std::string err;  // the whole of standard error, the hint after it for status 2
};

// The messages are the program's own words, written here as a reader expects
// them: each names the option and the value.
const Refusal refusals[] = {
    {study({"--municipi=tubarao"}), 2, "pluvo-estudo: opção desconhecida '--municipi'\n"},
    // Whole names only: --m is m, never municipio or metodo.
    {{"--m=0.2", "--tr=2", "--duracao=60", "--intervalo=5"},
     2,
     "pluvo-estudo: falta --k, --b, --n: os coeficientes vão os quatro juntos, --k, --m, --b e "
     "--n\n"},
    {{"--tr=2", "--duracao=60", "--intervalo=5"},
     2,
     "pluvo-estudo: faltam os coeficientes: dê --municipio=tubarao ou florianopolis, ou --k, --m, "
     "--b e --n\n"},
    {{"--k=0", "--m=0.2", "--b=-1", "--n=0.8", "--tr=2", "--duracao=60", "--intervalo=5"},
     2,
     "pluvo-estudo: o valor '0' de --k deve ser maior que zero\n"
     "pluvo-estudo: o valor '-1' de --b não pode ser negativo\n"},
    {study({"--k=1"}), 2,
     "pluvo-estudo: dê --municipio ou os coeficientes --k, --m, --b e --n, não os dois\n"},
    {study({"--tr=1,234.5"}), 2,
     "pluvo-estudo: o valor '1,234.5' de --tr tem duas marcas decimais: aqui a vírgula e o ponto "
     "são ambos a marca decimal, e '1,234' já é 1.234; escreva o número com uma só marca (1234.5 "
     "ou 1234,5)\n"},
    {study({"--tr=x"}), 2, "pluvo-estudo: o valor 'x' de --tr não é um número\n"},
    {study({"--tr=1e3"}), 2, "pluvo-estudo: o valor '1e3' de --tr não é um número\n"},
    {study({"--tr=25,0"}), 2,
     "pluvo-estudo: o valor '25.0' de --tr repete '25': a mesma chuva duas vezes\n"},
    {study({"--tr=;"}), 2,
     "pluvo-estudo: --tr precisa de ao menos um valor, e ';' não tem nenhum\n"},
    {{"--municipio=tubarao", "--tr=2", "--duracao=60", "--intervalo=7"},
     2,
     "pluvo-estudo: o intervalo de 7 min (--intervalo) não divide a duração de 60 min "
     "(--duracao): a chuva de 60 min não teria intervalos inteiros\n"},
    {{"--municipio=tubarao", "--tr=2", "--duracao=7,5;10,1", "--intervalo=2,5"},
     2,
     "pluvo-estudo: o intervalo de 2.5 min (--intervalo) não divide a duração de 10.1 min "
     "(--duracao): a chuva de 10.1 min não teria intervalos inteiros\n"},
    {{"--municipio=tubarao", "--tr=2", "--duracao=1440", "--intervalo=0,1"},
     2,
     "pluvo-estudo: a chuva de 1440 min em intervalos de 0.1 min teria mais de 10000 "
     "intervalos\n"},
    {study({"--intervalo=5"}), 2,
     "pluvo-estudo: a opção '--intervalo' foi dada mais de uma vez ('5' de novo)\n"},
    {{"--municipio=tubarao", "--tr=2", "--duracao=60"},
     2,
     "pluvo-estudo: falta --intervalo, o intervalo (minutos)\n"},
    {{"--municipio=tubarao", "--tr=0", "--duracao=-60", "--intervalo=5"},
     2,
     "pluvo-estudo: o tempo de retorno '0' de --tr deve ser maior que zero\n"
     "pluvo-estudo: a duração '-60' de --duracao deve ser maior que zero\n"},
    {study({"--municipio=lages"}), 2,
     "pluvo-estudo: a opção '--municipio' foi dada mais de uma vez ('lages' de novo)\n"},
    {{"--municipio=lages", "--tr=2", "--duracao=60", "--intervalo=5"},
     2,
     "pluvo-estudo: o município 'lages' de --municipio não é um dos conjuntos do programa "
     "(tubarao, florianopolis); para outro lugar dê --k, --m, --b e --n\n"},
    {study({"--metodo=huff5"}), 2,
     "pluvo-estudo: o método 'huff5' de --metodo não é um de huff4, huff1, huff2, huff3, blocos, "
     "chicago\n"},
    {study({"--pico=0,3"}), 2,
     "pluvo-estudo: o pico '0.3' de --pico vale só para os métodos blocos e chicago, e o método é "
     "huff4\n"},
    {study({"--metodo=blocos", "--pico=1,5"}), 2,
     "pluvo-estudo: o pico '1.5' de --pico deve ser uma fração da duração, de 0 a 1\n"},
    {study({"--largura=90"}), 2,
     "pluvo-estudo: a largura '90' de --largura deve ser de 120 a 400 mm\n"},
    {study({"--nome=a/b"}), 2,
     "pluvo-estudo: o nome 'a/b' de --nome deve ser um nome de arquivo, sem '/', '\\' nem ':' (a "
     "pasta vai em --saida)\n"},
    // "T25_D120_hietograma.dat" is 23 bytes, with '_' 24: 231 are left of
    // 255 (counted by hand); 'ç' is two bytes. A fit's "ajuste.html" is 11.
    {study({"--nome=" + std::string(230, 'a') + "ç"}), 2,
     "pluvo-estudo: o nome de --nome tem 232 bytes; cabem até 231 (um acento conta dois), para "
     "que NOME_T25_D120_hietograma.dat caiba nos 255 bytes de um nome de arquivo\n"},
    {{"--ajustar=tabela.txt", "--nome=" + std::string(244, 'a')},
     2,
     "pluvo-estudo: o nome de --nome tem 244 bytes; cabem até 243 (um acento conta dois), para "
     "que NOME_ajuste.html caiba nos 255 bytes de um nome de arquivo\n"},
    // With no --nome the numbers as typed make the names: "T25." and 232
    // zeros, "_D120_hietograma.dat" is 4 + 232 + 20 = 256 bytes (by hand).
    {{"--municipio=tubarao", "--tr=25." + std::string(232, '0'), "--duracao=120", "--intervalo=5"},
     2,
     "pluvo-estudo: o nome de arquivo 'T25." + std::string(232, '0') +
         "_D120_hietograma.dat' tem 256 bytes, mais que os 255 de um nome de arquivo: escreva "
         "--tr e --duracao com menos algarismos\n"},
    {study({"--planilha=fr"}), 2,
     "pluvo-estudo: o idioma da planilha 'fr' de --planilha não é 'pt' nem 'en'\n"},
    {study({"--csv=1"}), 2, "pluvo-estudo: a opção '--csv' não aceita valor\n"},
    {study({"--tr"}), 2, "pluvo-estudo: a opção '--tr' precisa de um valor\n"},
    {study({"extra"}), 2,
     "pluvo-estudo: argumento inesperado 'extra' (as opções começam por '--', e o programa não lê "
     "arquivos)\n"},
    {study({"--saida=nao_existe"}), 1,
     "pluvo-estudo: a pasta de saída 'nao_existe' (--saida) não existe\n"},
};

// Takes the whole table in one test. The checks inside are EXPECT, not ASSERT, so a wrong message
// in one entry does not keep the later entries from running.
TEST(EstudoOptions, EachRefusalSaysWhatAndTouchesNothing) {
  for (const Refusal& refusal : refusals) {
    std::string shown;
    // The arguments are joined with spaces only to label a failure, as the loop would otherwise
    // not tell which entry failed. They reach the program as separate strings, so an argument with
    // spaces stays whole.
    for (const std::string& argument : refusal.arguments) shown += argument + " ";
    SCOPED_TRACE(shown);
    // A new folder for each entry, so that a file left by one run cannot pass for the work of the
    // next.
    support::TemporaryFolder folder("pluvo-estudo");
    // What an earlier study left, under a name this one would write.
    folder.write("T25_D120_curva.dat", "antes\n");
    support::RunResult result = run_estudo(folder, refusal.arguments);
    EXPECT_EQ(result.exit_status, refusal.status);
    // The whole text is compared, not searched, so an extra warning or a second problem also fails
    // the entry. Where two problems are expected, as with --k=0 and --b=-1, their order counts and
    // the hint comes once, after both.
    EXPECT_EQ(result.err, refusal.err + (refusal.status == 2 ? hint : ""));
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"T25_D120_curva.dat"});
    // The list of names would look the same had the file been rewritten, so its content is
    // compared as well.
    EXPECT_EQ(folder.read("T25_D120_curva.dat"), "antes\n");
  }
}

TEST(EstudoOptions, HelpNamesEveryOptionAndVersionItsNumber) {
  support::TemporaryFolder folder("pluvo-estudo");
  support::RunResult help = run_estudo(folder, {"--help"});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_EQ(help.err, "");
  // The equals sign keeps a short name from being found inside a longer one: '--n=' does not match
  // '--nome=', nor '--k=' match '--k2='. The method names stand alone, since the help has to list
  // them as values of --metodo.
  for (const char* option : {"--municipio=", "--k=",           "--m=",
                             "--b=",         "--n=",           "--fonte=",
                             "--tr=",        "--duracao=",     "--intervalo=",
                             "--metodo=",    "huff1",          "huff2",
                             "huff3",        "huff4",          "blocos",
                             "chicago",      "--pico=",        "--saida=",
                             "--nome=",      "--csv",          "--planilha=",
                             "--swmm",       "--relatorio",    "--largura=",
                             "--help",       "--version",      "--daee=",
                             "--k2=",        "--daee2=",       "--a-partir-de=",
                             "--validade=",  "--validade-tr=", "--sem-conferencia",
                             "--ajustar="}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  // The defaults, as a user reads them.
  for (const char* default_text : {"(padrão: huff4)", "padrão: a pasta atual", "padrão: 180"}) {
    EXPECT_NE(help.out.find(default_text), std::string::npos) << default_text;
  }
  // The short form must give the same text as --help, byte for byte.
  EXPECT_EQ(run_estudo(folder, {"-h"}).out, help.out);
  support::RunResult version = run_estudo(folder, {"--version"});
  EXPECT_EQ(version.exit_status, 0);
  // PLUVO_VERSION has to be a string literal, because it is joined to its neighbours at compile
  // time.
  EXPECT_EQ(version.out, "pluvo-estudo " PLUVO_VERSION "\n");
  // Checked after all three runs above, --help, -h and --version, so none of them may leave a
  // file.
  EXPECT_TRUE(folder.names().empty());
  // Into a full device the text is lost: a failed write, status 1.
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    support::RunOptions full;
    // On Linux, writes to /dev/full fail with the error for a full disk, so the case needs no disk
    // to be filled. Only standard output goes there; the message is still read from standard
    // error.
    full.stdout_path = "/dev/full";
    support::RunResult lost =
        support::run_program(PLUVO_ESTUDO_EXECUTABLE, {option}, folder.path(), "", full);
    EXPECT_EQ(lost.exit_status, 1);
    // Index 2 is the first letter after the two dashes: 'h' in '--help' picks 'a ajuda', and the
    // 'v' of '--version' falls to 'a versão'. Another option added to this loop would need its own
    // wording here.
    EXPECT_EQ(lost.err, std::string("pluvo-estudo: não foi possível escrever ") +
                            (option[2] == 'h' ? "a ajuda" : "a versão") +
                            ": não há espaço no disco\n");
  }
}

}  // namespace
