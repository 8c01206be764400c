/*
 * Feeds argument lists to grafico::parse_command_line and compares the action, options and error
 * text it returns with the expected ones. Two constant tables, one row per command line, drive the
 * loops of the first two tests, and single cases beside them check defaults, whole messages and
 * combinations that the tables have no column for. The help text is searched for the options and
 * file names it has to mention. The last test goes the other way: option_argument writes
 * arguments, which are compared as text and then parsed back. The tests share nothing but the
 * joined helper and change no common state, so they can run in any order.
 */
#include "grafico/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using grafico::Action;

// One command line and what it should parse to. The defaults are the options of an empty command
// line, so a row states only what differs. Rows are filled by position, though: to set a late
// field, a row must repeat the defaults before it, as the --largura=160 row does from the curve
// through title_block to reach width. A new field therefore belongs at the end, or the existing
// rows shift.
struct CommandCase {
  std::vector<std::string> arguments;
  Action action;
  std::string curve = "pluvo.dat";
  std::string hyetograph = "hietograma_pluvo.dat";
  std::string folder = "";
  bool spreadsheet = false;
  // Compared only in usage-error rows, where it stands in for all the option fields: what such a
  // row says of the folder or the spreadsheet is not checked.
  std::string error = "";  // a part of the message
  std::string title = "";
  // Independent of the operands: the row with a.dat and b.dat leaves it at hietograma_pluvo, so
  // the results' name does not follow the hyetograph that is read.
  std::string name = "hietograma_pluvo";
  // False only when the last title given is empty. With --titulo= followed by --titulo=B, the
  // block is back and the title is B.
  bool title_block = true;
  // Millimetres, from 120 to 400 with both ends accepted: 120.0 and 400 run, while 119.9 and 401
  // are refused. The decimal mark may be a point or a comma, so 152,5 is 152.5.
  double width = 180;
};

// Brackets keep the word boundaries visible in a failure: {"-o", "out"} becomes [-o][out], which
// can't be mistaken for the single word [-o out]. An empty list gives an empty text.
std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += "[" + w + "]";
  return text;
}

// Some rows fix how a word is split. In -co the c sets the spreadsheet and the o, being last,
// takes the next word; in -oc the o takes the rest of its own word, so the folder is "c" and no
// spreadsheet is asked for. An argument is taken even when it looks like an option, as in -o -c.
// In --bogus --help the error wins over the later help. The row with -ç wants the whole character
// quoted, though it takes two bytes in UTF-8.
const CommandCase command_cases[] = {
    // defaults and operands
    {{}, Action::run},
    {{"a.dat"}, Action::run, "a.dat"},
    {{"a.dat", "b.dat"}, Action::run, "a.dat", "b.dat"},
    {{"a.dat", "b.dat", "c.dat"}, Action::usage_error, "a.dat", "b.dat", "", false, "'c.dat'"},
    {{"-"}, Action::run, "-"},
    // the output folder in every usual form
    {{"-o", "out"}, Action::run, "pluvo.dat", "hietograma_pluvo.dat", "out"},
    {{"-oout"}, Action::run, "pluvo.dat", "hietograma_pluvo.dat", "out"},
    {{"--saida", "out"}, Action::run, "pluvo.dat", "hietograma_pluvo.dat", "out"},
    {{"--saida=out"}, Action::run, "pluvo.dat", "hietograma_pluvo.dat", "out"},
    {{"--saída=out"}, Action::run, "pluvo.dat", "hietograma_pluvo.dat", "out"},
    {{"--sa=out"}, Action::run, "pluvo.dat", "hietograma_pluvo.dat", "out"},
    {{"--saida=a=b"}, Action::run, "pluvo.dat", "hietograma_pluvo.dat", "a=b"},
    {{"-o", "-c"}, Action::run, "pluvo.dat", "hietograma_pluvo.dat", "-c"},
    // the spreadsheet, bundled with the folder
    {{"-c"}, Action::run, "pluvo.dat", "hietograma_pluvo.dat", "", true},
    {{"--csv"}, Action::run, "pluvo.dat", "hietograma_pluvo.dat", "", true},
    {{"--cs"}, Action::run, "pluvo.dat", "hietograma_pluvo.dat", "", true},
    {{"-co", "out"}, Action::run, "pluvo.dat", "hietograma_pluvo.dat", "out", true},
    {{"-coout"}, Action::run, "pluvo.dat", "hietograma_pluvo.dat", "out", true},
    {{"-oc"}, Action::run, "pluvo.dat", "hietograma_pluvo.dat", "c", false},
    // options after operands, and "--"
    {{"a.dat", "-c", "b.dat", "-o", "out"}, Action::run, "a.dat", "b.dat", "out", true},
    {{"--", "-c", "--csv"}, Action::run, "-c", "--csv"},
    {{"-c", "--", "-o"}, Action::run, "-o", "hietograma_pluvo.dat", "", true},
    // the title and the results' name
    {{"--titulo", "Tubarão, T = 25 anos"},
     Action::run,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "",
     "Tubarão, T = 25 anos"},
    {{"--título=A"}, Action::run, "pluvo.dat", "hietograma_pluvo.dat", "", false, "", "A"},
    // an empty title: no title block, until a title is given again
    {{"--tit="},
     Action::run,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "",
     "",
     "hietograma_pluvo",
     false},
    {{"--titulo=", "--titulo=B"},
     Action::run,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "",
     "B"},
    // the figure's width in millimetres
    {{"--largura=160"},
     Action::run,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "",
     "",
     "hietograma_pluvo",
     true,
     160},
    {{"--lar", "152,5"},
     Action::run,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "",
     "",
     "hietograma_pluvo",
     true,
     152.5},
    {{"--largura=120.0"},
     Action::run,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "",
     "",
     "hietograma_pluvo",
     true,
     120},
    // The nearest binary64 to the text, as the compiler reads the literal;
    // adding digit times a tenth, a hundredth... gives 120.11999999999999
    // and 399.98999999999995 instead (worked in Python's floats).
    {{"--largura=120.12"},
     Action::run,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "",
     "",
     "hietograma_pluvo",
     true,
     120.12},
    {{"--largura=399,99"},
     Action::run,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "",
     "",
     "hietograma_pluvo",
     true,
     399.99},
    // A mark with no decimals after it is still a width.
    {{"--largura=200."},
     Action::run,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "",
     "",
     "hietograma_pluvo",
     true,
     200},
    {{"--largura=400"},
     Action::run,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "",
     "",
     "hietograma_pluvo",
     true,
     400},
    {{"--titulo", "-c"}, Action::run, "pluvo.dat", "hietograma_pluvo.dat", "", false, "", "-c"},
    {{"--nome", "tubarao_t25"},
     Action::run,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "",
     "",
     "tubarao_t25"},
    {{"--nome=chuva de projeto", "-co", "out"},
     Action::run,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "out",
     true,
     "",
     "",
     "chuva de projeto"},
    {{"--no=..", "--tí=x"},
     Action::run,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "",
     "x",
     ".."},
    // help and version
    {{"--help"}, Action::help},
    {{"-h"}, Action::help},
    {{"--he"}, Action::help},
    {{"-ch"}, Action::help},
    {{"--version"}, Action::version},
    {{"-V"}, Action::version},
    {{"--ver"}, Action::version},
    {{"a", "b", "--version"}, Action::version, "pluvo.dat", "hietograma_pluvo.dat"},
    // usage errors
    {{"--bogus"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "opção desconhecida '--bogus'"},
    {{"-x"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "opção desconhecida '-x'"},
    {{"-cx"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     true,
     "opção desconhecida '-x'"},
    {{"-ç"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "opção desconhecida '-ç'"},
    {{"-o"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "'-o' precisa de um argumento"},
    {{"--saida"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "'--saida' precisa de um argumento"},
    {{"--saida="},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "não pode ser vazia"},
    {{"--csv=sim"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "'--csv' não aceita argumento"},
    {{"--=x"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "opção desconhecida '--'"},
    {{"--bogus", "--help"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "--bogus"},
    // a name that would leave the output folder, or none at all
    {{"--nome="},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "o nome dos resultados não pode ser vazio"},
    {{"--nome", "../fora"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "'../fora' deve ser um nome de arquivo, sem '/', '\\' nem ':'"},
    {{"--nome=/tmp/x"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "'/tmp/x' deve ser um nome"},
    {{"--nome=pasta\\x"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "'pasta\\x' deve ser um nome"},
    {{"--nome=C:x"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "'C:x' deve ser um nome"},
    {{"--nome"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "'--nome' precisa de um argumento (o nome)"},
    {{"--titulo"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "'--titulo' precisa de um argumento (o texto)"},
    // a width off the range, or not a number of millimetres
    {{"--largura"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "'--largura' precisa de um argumento (os milímetros)"},
    {{"--largura=119.9"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "a largura da figura '119.9' deve ser de 120 a 400 mm"},
    {{"--largura=401"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "'401' deve ser de 120 a 400 mm"},
    {{"--largura=16cm"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "'16cm'"},
    {{"--largura="}, Action::usage_error, "pluvo.dat", "hietograma_pluvo.dat", "", false, "''"},
    {{"--largura=,5"}, Action::usage_error, "pluvo.dat", "hietograma_pluvo.dat", "", false, "',5'"},
    {{"--largura=+200"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "'+200'"},
    {{"--largura=200.0.0"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "'200.0.0'"},
    {{"--largura=200.000000000001"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "'200.000000000001'"},
    {{"--largura=1.6e2"},
     Action::usage_error,
     "pluvo.dat",
     "hietograma_pluvo.dat",
     "",
     false,
     "'1.6e2'"},
};

// Each row ends in one of three ways: a usage error has its message checked, help and version stop
// at the action, and a run has its options compared field by field.
TEST(CommandLine, ParsesTheUsualGnuForms) {
  for (const CommandCase& c : command_cases) {
    // Names the row in any failure below, since the loop runs the same lines for all of them.
    SCOPED_TRACE(joined(c.arguments));
    grafico::CommandLine command = grafico::parse_command_line(c.arguments);
    // A wrong action ends the whole test here, leaving later rows untried, because the checks that
    // follow are chosen by the expected action and would mean nothing for another one. The
    // parser's own message is printed to show why it refused.
    ASSERT_EQ(command.action, c.action) << command.error;
    if (c.action == Action::usage_error) {
      // Searching for a part lets the wording around it change. An empty part would be found in
      // any message, so a usage-error row has to fill in its error.
      EXPECT_NE(command.error.find(c.error), std::string::npos) << command.error;
      // The message must stay on one line, with no line feed even at its end.
      EXPECT_EQ(command.error.find('\n'), std::string::npos);
      continue;
    }
    // For help and version the options are left unchecked, so the row with a, b and --version says
    // nothing about what becomes of its operands.
    if (c.action != Action::run) continue;
    EXPECT_EQ(command.options.curve, c.curve);
    EXPECT_EQ(command.options.hyetograph, c.hyetograph);
    EXPECT_EQ(command.options.output_folder, c.folder);
    EXPECT_EQ(command.options.spreadsheet, c.spreadsheet);
    EXPECT_EQ(command.options.title, c.title);
    EXPECT_EQ(command.options.output_name, c.name);
    EXPECT_EQ(command.options.title_block, c.title_block);
    // Exact equality is intended: 120.12 must parse to the same double as the literal in the
    // table, and a tolerance would hide the rounding errors those rows are there to catch.
    EXPECT_EQ(command.options.width, c.width);
  }
}

// The spreadsheet's form and the report: the last spreadsheet option given
// decides the form; beside --xlsx the language asks for no CSV.
struct OutputsCase {
  std::vector<std::string> arguments;
  bool spreadsheet;
  // Can be true with no CSV asked for: --planilha=en followed by --xlsx leaves spreadsheet false
  // and this true.
  bool english;
  bool report;
  // Separate from spreadsheet, so one command line can ask for both files, as --xlsx -c
  // --planilha=en does.
  bool workbook = false;
  // The last --tabela decides: completa and then resumida leaves it false.
  bool full_table = false;
};

// Order matters in these rows. With --planilha=en and then -c, the later -c puts the form back to
// the default, so english is false; with the two swapped it is true. In --xlsx --planilha en --csv
// the final --csv both asks for the CSV beside the workbook and undoes the English form.
const OutputsCase outputs_cases[] = {
    {{}, false, false, false},
    {{"--planilha=en"}, true, true, false},
    {{"--planilha", "pt"}, true, false, false},
    {{"--pl=en"}, true, true, false},
    {{"--planilha=en", "-c"}, true, false, false},
    {{"-c", "--planilha=en"}, true, true, false},
    {{"--relatorio"}, false, false, true},
    {{"--relatório", "--csv"}, true, false, true},
    {{"--re", "-o", "out"}, false, false, true},
    {{"--xlsx"}, false, false, false, true},
    {{"--planilha=en", "--xlsx"}, false, true, false, true},
    {{"--xlsx", "--planilha", "en", "--csv"}, true, false, false, true},
    {{"--xlsx", "-c", "--planilha=en"}, true, true, false, true},
    {{"--relatorio", "--tabela=completa"}, false, false, true, false, true},
    {{"--tabela", "completa", "--tabela=resumida"}, false, false, false, false, false},
};

// The table holds only command lines that run. Refused values, report facts and the report's
// picture follow as single cases, most of them with the full message.
TEST(CommandLine, TheSpreadsheetsFormAndTheReport) {
  for (const OutputsCase& c : outputs_cases) {
    SCOPED_TRACE(joined(c.arguments));
    grafico::CommandLine command = grafico::parse_command_line(c.arguments);
    ASSERT_EQ(command.action, Action::run) << command.error;
    EXPECT_EQ(command.options.spreadsheet, c.spreadsheet);
    EXPECT_EQ(command.options.english_spreadsheet, c.english);
    EXPECT_EQ(command.options.report, c.report);
    EXPECT_EQ(command.options.workbook, c.workbook);
    EXPECT_EQ(command.options.full_table, c.full_table);
  }
  grafico::CommandLine table = grafico::parse_command_line({"--tabela=toda"});
  ASSERT_EQ(table.action, Action::usage_error);
  EXPECT_EQ(table.error, "a tabela 'toda' não é 'completa' nem 'resumida'");
  // The form's value is matched exactly: an unknown language, an empty value and capitals are all
  // refused, unlike option names, which may be shortened as in --pl=en.
  for (const char* wrong : {"--planilha=fr", "--planilha=", "--planilha=EN"}) {
    SCOPED_TRACE(wrong);
    grafico::CommandLine command = grafico::parse_command_line({wrong});
    ASSERT_EQ(command.action, Action::usage_error);
    EXPECT_NE(command.error.find("não é 'pt' nem 'en'"), std::string::npos) << command.error;
  }
  // With no argument after it, the option's message names the values it takes, while an empty
  // --planilha= above gets the message for a wrong value.
  grafico::CommandLine missing = grafico::parse_command_line({"--planilha"});
  ASSERT_EQ(missing.action, Action::usage_error);
  EXPECT_EQ(missing.error, "a opção '--planilha' precisa de um argumento (pt ou en)");
  // In --dado=Tempo de retorno=25 anos the first '=' ends the option's name and the second parts
  // label from text. The option may be repeated, and an empty text after the sign is accepted.
  grafico::CommandLine facts = grafico::parse_command_line(
      {"--dado=Tempo de retorno=25 anos", "--dado", "k=1123.22", "--dado=Nota="});
  ASSERT_EQ(facts.action, Action::run) << facts.error;
  using Fact = std::pair<std::string, std::string>;
  // Comparing whole vectors checks the number and order of the facts too: they must come out as
  // they were given.
  EXPECT_EQ(facts.options.report_facts,
            (std::vector<Fact>{{"Tempo de retorno", "25 anos"}, {"k", "1123.22"}, {"Nota", ""}}));
  // The first has no '=' to part it and the second has an empty label. A label is required, though
  // its text may be empty.
  for (const char* wrong : {"--dado=sem sinal", "--dado==25"}) {
    SCOPED_TRACE(wrong);
    grafico::CommandLine command = grafico::parse_command_line({wrong});
    ASSERT_EQ(command.action, Action::usage_error);
    EXPECT_NE(command.error.find("deve ser RÓTULO=TEXTO"), std::string::npos) << command.error;
  }
  grafico::CommandLine valued = grafico::parse_command_line({"--relatorio=sim"});
  ASSERT_EQ(valued.action, Action::usage_error);
  EXPECT_EQ(valued.error, "a opção '--relatorio' não aceita argumento");

  // The figure in pixels stands in for the SVG in the report alone.
  grafico::CommandLine picture =
      grafico::parse_command_line({"--figura-png", "f.png", "--relatorio"});
  // Here --figura-png comes before --relatorio and still runs, so whether the report was asked for
  // can be judged only after all the arguments are read.
  ASSERT_EQ(picture.action, Action::run) << picture.error;
  EXPECT_EQ(picture.options.report_picture, "f.png");
  EXPECT_EQ(grafico::parse_command_line({"--relatorio"}).options.report_picture, "");
  // The last two rows give --relatorio so that the refusal can come only from the picture's own
  // argument, empty in one and absent in the other.
  const std::pair<std::vector<std::string>, const char*> wrong_pictures[] = {
      {{"--figura-png=f.png"}, "--figura-png vale só com --relatorio"},
      {{"--relatorio", "--figura-png="}, "o arquivo da figura em PNG não pode ser vazio"},
      {{"--relatorio", "--figura-png"},
       "a opção '--figura-png' precisa de um argumento (o arquivo)"},
  };
  for (const auto& [arguments, error] : wrong_pictures) {
    SCOPED_TRACE(joined(arguments));
    grafico::CommandLine command = grafico::parse_command_line(arguments);
    ASSERT_EQ(command.action, Action::usage_error);
    EXPECT_EQ(command.error, error);
  }
}

TEST(CommandLine, HelpTextNamesEveryOptionAndFile) {
  std::string help = grafico::help_text();
  // Searching backwards from position 0 can match only at the very start, so this asks that the
  // help begin with the usage line, not merely contain it.
  EXPECT_EQ(help.rfind("Uso: pluvo-grafico [OPÇÕES] [CURVA [HIETOGRAMA]]\n", 0), 0u);
  // Searched for as plain parts of the text, with no check of order or layout. The spellings
  // include the placeholders, such as PASTA and BASE, so renaming one in the help means changing
  // it here.
  for (const char* option : {"-o, --saida=PASTA",
                             "-c, --csv",
                             "--titulo=TEXTO",
                             "--largura=MM",
                             "--nome=BASE",
                             "BASE.svg",
                             "BASE.csv",
                             "BASE.xlsx",
                             "BASE.html",
                             "--xlsx",
                             "--tabela=completa",
                             "-h, --help",
                             "-V, --version",
                             "--planilha=pt",
                             "--planilha=en",
                             "--relatorio",
                             "--dado=RÓTULO=TEXTO",
                             "--figura-png=ARQUIVO",
                             "pluvo.dat",
                             "hietograma_pluvo.dat",
                             "hietograma_pluvo.csv",
                             "hietograma_pluvo.xlsx",
                             "hietograma_pluvo.html"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace

namespace {

// The block is off by default, and its option is a plain flag: it may be shortened to --sw, stands
// beside other options and operands, and refuses a value.
TEST(CommandLine, SwmmBlockOnRequest) {
  EXPECT_FALSE(grafico::parse_command_line({}).options.swmm);
  // The outer type is written out because a range-based for can't deduce a type from nested
  // braces. The temporary lives until the loop ends, so the references into it stay valid.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--swmm"}, {"--sw"}, {"-c", "--swmm", "a.dat"}}) {
    SCOPED_TRACE(joined(arguments));
    grafico::CommandLine command = grafico::parse_command_line(arguments);
    ASSERT_EQ(command.action, Action::run) << command.error;
    EXPECT_TRUE(command.options.swmm);
  }
  grafico::CommandLine valued = grafico::parse_command_line({"--swmm=sim"});
  EXPECT_EQ(valued.action, Action::usage_error);
  // "--s" is now both the output folder and the block.
  EXPECT_EQ(grafico::parse_command_line({"--s=out"}).action, Action::usage_error);
  std::string help = grafico::help_text();
  // Both the default file name and the BASE form that --nome leads to must be mentioned.
  for (const char* text : {"--swmm", "hietograma_pluvo_swmm.txt", "BASE_swmm.txt", "PLUVO"}) {
    EXPECT_NE(help.find(text), std::string::npos) << text;
  }
}

// The options as the page's module writes them: the unaccented names that
// --help gives (typed by hand), and what is written reads back.
TEST(CommandLine, OptionArgumentsAreWrittenAsTheHelpNamesThem) {
  using grafico::Option;
  // Option and value form one word joined by '=', with the space left unquoted: the word goes to
  // the parser as a vector element, with no shell to split it.
  EXPECT_EQ(grafico::option_argument(Option::title, "Chuva de projeto"),
            "--titulo=Chuva de projeto");
  EXPECT_EQ(grafico::option_argument(Option::name, "galeria_3"), "--nome=galeria_3");
  // The '=' within the value is kept as it is, since the parser needs it to part label from text.
  EXPECT_EQ(grafico::option_argument(Option::report_fact, "Duração=60 min"),
            "--dado=Duração=60 min");
  EXPECT_EQ(grafico::option_argument(Option::report), "--relatorio");
  // A value given for a flag is dropped. Written out as --swmm=ignored, it would be refused by the
  // parser, as --swmm=sim is in the test above.
  EXPECT_EQ(grafico::option_argument(Option::swmm, "ignored"), "--swmm");
  // The round trip: the written words go straight back to the parser, so a change in how either
  // side spells an option shows up here.
  grafico::CommandLine command =
      grafico::parse_command_line({grafico::option_argument(Option::title, "Chuva"),
                                   grafico::option_argument(Option::name, "galeria_3"),
                                   grafico::option_argument(Option::report),
                                   grafico::option_argument(Option::report_fact, "Local=Tubarão")});
  ASSERT_EQ(command.action, Action::run) << command.error;
  EXPECT_EQ(command.options.title, "Chuva");
  EXPECT_EQ(command.options.output_name, "galeria_3");
  EXPECT_TRUE(command.options.report);
  // Must stop the test on failure, because the lines below index the first fact and would read
  // past the end of an empty vector.
  ASSERT_EQ(command.options.report_facts.size(), 1U);
  EXPECT_EQ(command.options.report_facts[0].first, "Local");
  EXPECT_EQ(command.options.report_facts[0].second, "Tubarão");
}

}  // namespace
