// The engineer's own coefficients in the study: the São Paulo form and two
// ranges read from the options, the check's findings, the printed table read
// for the fit, and the fit's options read back by the next command.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "estudo/coefficient_check.h"
#include "estudo/fit_report.h"
#include "estudo/fit_text.h"
#include "estudo/intensity_table.h"
#include "estudo/study.h"
#include "estudo/study_identity.h"
#include "grafico/idf_figure.h"
#include "support/svg_check.h"

namespace {

// Calls the study's own functions in this process, without starting the program. Argument lists go
// through read_options, which gives an action, a request and a list of problems; the request then
// feeds the check, the coefficient text and make_study. Printed tables go through
// read_intensity_table into fit_idf, and the fit into the options line and the HTML report. The
// options line is read back by read_options, closing the circle between the two halves.
estudo::ReadOptions read(const std::vector<std::string>& arguments) {
  return estudo::read_options(arguments);
}

// Puts the storm options in front of the given ones. The durations 30 and 120 lie on either side
// of 60, so a second range from 60 min takes just one of the storms, and a validity of 60-1440
// leaves just one outside.
std::vector<std::string> storms(std::vector<std::string> more) {
  std::vector<std::string> arguments = {"--tr=10", "--duracao=30 120", "--intervalo=5"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// The eight values are A to H in that order, parted by semicolons because the comma is the decimal
// mark.
const char* const andradina = "--daee=34,5743;20;-0,8809;2,6906;10;-0,6683;-0,4766;-0,8977";

// A São Paulo set is kept in relacao->first, and a second range adds relacao->second with the
// duration where it begins. A lone k, m, b, n set leaves relacao empty, so code that reads the
// request has to handle both.
TEST(StudyCoefficients, ReadsTheSaoPauloFormAndTwoRanges) {
  estudo::ReadOptions daee = read(storms({andradina, "--validade=10-1440", "--validade-tr=2-100"}));
  ASSERT_EQ(daee.action, estudo::Action::run);
  ASSERT_TRUE(daee.request.relacao);
  // std::get throws if the variant holds the other form, so this line also checks which form was
  // read.
  const auto& set = std::get<hydrology::DaeeCoefficients>(daee.request.relacao->first);
  // Exact equality is meant: 34,5743 typed with a comma must give the same double as the literal
  // 34.5743.
  EXPECT_EQ(set.A, 34.5743);
  EXPECT_EQ(set.C, -0.8809);
  EXPECT_EQ(set.H, -0.8977);
  EXPECT_FALSE(daee.request.relacao->second);
  EXPECT_EQ(estudo::coefficients_text(daee.request),
            "A = 34,5743, B = 20, C = -0,8809, D = 2,6906, E = 10, F = -0,6683, G = -0,4766, "
            "H = -0,8977");
  ASSERT_TRUE(daee.request.validade.duracoes);
  EXPECT_EQ(daee.request.validade.duracoes->from, 10);
  EXPECT_EQ(daee.request.validade.duracoes->to, 1440);
  ASSERT_TRUE(daee.request.validade.tempos_retorno);
  EXPECT_EQ(daee.request.validade.tempos_retorno->to, 100);

  // The first k has a decimal comma and the other values of that set a point; the text expected
  // below shows them all with a comma.
  estudo::ReadOptions two =
      read(storms({"--k=1123,22", "--m=0.194", "--b=14.685", "--n=0.792", "--k2=222", "--m2=0,1648",
                   "--b2=0", "--n2=0.3835", "--a-partir-de=60", "--sem-conferencia"}));
  ASSERT_EQ(two.action, estudo::Action::run);
  ASSERT_TRUE(two.request.relacao && two.request.relacao->second);
  EXPECT_EQ(two.request.relacao->a_partir_de, 60);
  // second is an optional of its own, hence the extra dereference; the assertion above has made
  // sure that it is filled.
  EXPECT_EQ(std::get<hydrology::IdfCoefficients>(*two.request.relacao->second).n, 0.3835);
  EXPECT_FALSE(two.request.conferencia);
  EXPECT_EQ(estudo::coefficients_text(two.request),
            "até 60 min: k = 1123,22, m = 0,194, b = 14,685, n = 0,792; a partir de 60 min: "
            "k = 222, m = 0,1648, b = 0, n = 0,3835");

  // A single set stays the console's k, m, b, n, with no relation beside it.
  EXPECT_FALSE(read(storms({"--municipio=tubarao"})).request.relacao);
  // Beside --ajustar the same option needs no second set. The storm options are left out because
  // --ajustar refuses them, as the last case of the next test shows.
  EXPECT_EQ(read({"--ajustar=tabela.txt", "--a-partir-de=60"}).action, estudo::Action::fit);
}

// Only the first problem is compared, so the order in which read_options reports them counts
// wherever a case breaks more than one rule.
TEST(StudyCoefficients, RefusesSetsThatDoNotHoldTogether) {
  struct Case {
    std::vector<std::string> arguments;
    std::string problem;  // the first
  };
  // The limits differ by coefficient: k must be above zero, while b may be zero, as the two-range
  // set above has it, but not negative. The case with --tr=1 writes out its own storm options
  // because the São Paulo form fails at that return period: T/(T − 1) divides by zero at 1, while
  // T = 2 gives ln ln 2, about -0.37.
  const Case cases[] = {
      {storms({"--daee=1;2;3"}),
       "--daee precisa dos oito coeficientes A;B;C;D;E;F;G;H da forma paulista, e '1;2;3' tem 3"},
      {storms({andradina, "--municipio=tubarao"}),
       "dê um só conjunto da primeira faixa: --municipio, --k --m --b --n, ou --daee"},
      {storms({"--municipio=tubarao", "--k2=1", "--m2=0.2", "--b2=10", "--n2=0.8"}),
       "a segunda faixa precisa de --a-partir-de, a duração (min) em que começa"},
      {storms({"--municipio=tubarao", "--a-partir-de=60"}),
       "--a-partir-de vale só com a segunda faixa, --k2 --m2 --b2 --n2 ou --daee2"},
      {storms({"--municipio=tubarao", "--k2=1", "--a-partir-de=60"}),
       "faltam coeficientes da segunda faixa: dê --k2, --m2, --b2 e --n2"},
      {storms({"--municipio=tubarao", "--k2=1", "--m2=0.2", "--b2=10", "--n2=0.8", andradina,
               "--a-partir-de=60"}),
       "dê um só conjunto da primeira faixa: --municipio, --k --m --b --n, ou --daee"},
      {{andradina, "--tr=1 2", "--duracao=60", "--intervalo=5"},
       "o tempo de retorno '1' de --tr deve passar de 1 ano na forma paulista (--daee): "
       "ln ln(T/(T − 1)) não existe para T até 1"},
      {storms({"--municipio=tubarao", "--k2=0", "--m2=0.2", "--b2=10", "--n2=0.8",
               "--a-partir-de=60"}),
       "o valor '0' de --k2 deve ser maior que zero"},
      {storms({"--municipio=tubarao", "--k2=100", "--m2=0.2", "--b2=-1", "--n2=0.8",
               "--a-partir-de=60"}),
       "o valor '-1' de --b2 não pode ser negativo"},
      {storms({"--municipio=tubarao", "--validade=1440"}),
       "a validade '1440' de --validade deve ser dois números com '-' entre eles, como 5-1440"},
      {storms({"--municipio=tubarao", "--validade-tr=100-2"}),
       "a validade '100-2' de --validade-tr deve ir de um número positivo a outro não menor"},
      {{"--ajustar=tabela.txt", "--tr=2"},
       "--ajustar ajusta a tabela e não faz chuvas: dê com ele só --a-partir-de, e --relatorio "
       "(com --saida e --nome) para o relatório do ajuste"},
  };
  for (const Case& c : cases) {
    const estudo::ReadOptions options = read(c.arguments);
    EXPECT_EQ(options.action, estudo::Action::usage_error) << c.problem;
    // problems[0] is read next, so an empty list has to stop the test.
    ASSERT_FALSE(options.problems.empty()) << c.problem;
    EXPECT_EQ(options.problems[0], c.problem);
  }
}

// One return period and two durations make two storms. The 30 min storm must use the first set and
// the 120 min storm the second, with the border at 60.
TEST(StudyCoefficients, EachStormTakesTheRangeOfItsDuration) {
  const estudo::ReadOptions options =
      read(storms({"--k=1123.22", "--m=0.194", "--b=14.685", "--n=0.792", "--k2=222", "--m2=0.1648",
                   "--b2=0", "--n2=0.3835", "--a-partir-de=60", "--relatorio"}));
  ASSERT_EQ(options.action, estudo::Action::run);
  // The outputs come back as names with their bytes, so the page can be searched without reading a
  // file.
  const estudo::StudyResult study = estudo::make_study(options.request);
  ASSERT_TRUE(study.made) << study.problem;
  ASSERT_EQ(study.summary.size(), 2u);
  // Python 3: 1123.22*10**0.194/(30+14.685)**0.792 and 222*10**0.1648/120**0.3835.
  EXPECT_NEAR(study.summary[0].intensidade, 86.60375289103875, 1e-11);
  // The tolerance leaves room for rounding differences between Python's powers and these, yet is
  // far below any change of coefficient or range: the first set would give about 35 mm/h here.
  EXPECT_NEAR(study.summary[1].intensidade, 51.73529938012971, 1e-11);
  // The two sets meet badly at 60 min: 57.66 and 67.49 mm/h (10 years), 17 %.
  const std::vector<std::string> findings = estudo::check_findings(options.request);
  // Neither storm lasts 60 min: the jump is measured between the two sets at their border,
  // whatever durations are asked for.
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_NE(findings[0].find("um salto de 17,0 %"), std::string::npos) << findings[0];
  EXPECT_EQ(study.conferencia, findings) << "the page shows what the program writes";
  // The page is looked up by name, so the test does not depend on its place among the outputs. It
  // is there because the options hold --relatorio, and no --nome was given.
  const auto report =
      std::find_if(study.outputs.begin(), study.outputs.end(),
                   [](const estudo::NamedOutput& o) { return o.name == "estudo.html"; });
  // The iterator is dereferenced below, which is not allowed at end().
  ASSERT_NE(report, study.outputs.end());
  EXPECT_NE(report->bytes.find("Conferência dos coeficientes"), std::string::npos);
  EXPECT_NE(report->bytes.find("um salto de 17,0 %"), std::string::npos);
  EXPECT_NE(report->bytes.find("até 60 min: k = 1123,22"), std::string::npos);
  EXPECT_NE(report->bytes.find("a partir de 60 min: k = 222"), std::string::npos);
}

// Three states are told apart: a check that passes, one with findings, and one that was turned
// off. The last two share one request, so only the switch differs.
TEST(StudyCoefficients, CheckFindsNothingForAPassingSetAndNothingWhenTurnedOff) {
  estudo::ReadOptions passing = read(storms({"--municipio=florianopolis"}));
  EXPECT_TRUE(estudo::check_findings(passing.request).empty());
  EXPECT_EQ(estudo::check_summary(passing.request, {}),
            "os coeficientes estão nas faixas da prática brasileira");
  // Two things are wrong here and no more: k, and a validity of 60-1440 that holds the 120 min
  // storm but not the 30 min one.
  estudo::ReadOptions flagged =
      read(storms({"--k=9763", "--m=0.194", "--b=14.685", "--n=0.792", "--validade=60-1440"}));
  const std::vector<std::string> findings = estudo::check_findings(flagged.request);
  ASSERT_EQ(findings.size(), 2u);
  // The finding on the coefficient comes before the one on validity, and the indices rely on that
  // order.
  EXPECT_NE(findings[0].find("K = 9763, dez vezes"), std::string::npos) << findings[0];
  EXPECT_EQ(findings[1],
            "D = 30 min fora da validade do conjunto, 60 a 1440 min: a fonte não garante a "
            "intensidade dessa duração");
  // This is the field that --sem-conferencia sets to false, as the first test shows.
  flagged.request.conferencia = false;
  EXPECT_TRUE(estudo::check_findings(flagged.request).empty());
  // The second argument is as empty as for the passing set, so the summary must look at the switch
  // first; otherwise a check that was not made would read as one that passed.
  EXPECT_EQ(estudo::check_summary(flagged.request, {}), "não feita (--sem-conferencia)");
}

// One table is written four ways: with semicolons; with tabs, CRLF line ends, a comment, a blank
// line and one decimal point; with runs of spaces, an indented row and no final newline; and with
// a semicolon closing each row, which must not add a column.
TEST(IntensityTable, ReadsEverySeparatorWithADecimalComma) {
  const char* const texts[] = {
      "min;2;5;10\n5;121,31;144,91;165,77\n60;42,20;50,40;57,66\n1440;4,02;4,80;5,49\n",
      ("# Tubarão\nmin\t2\t5\t10\r\n5\t121,31\t144,91\t165,77\r\n\n60\t42.20\t50,40\t57,66\r\n"
       "1440\t4,02\t4,80\t5,49\r\n"),
      "duração  2  5  10\n  5  121,31 144,91 165,77\n60 42,20 50,40 57,66\n1440 4,02 4,80 5,49",
      "min;2;5;10;\n5;121,31;144,91;165,77;\n60;42,20;50,40;57,66;\n1440;4,02;4,80;5,49;\n",
  };
  for (const char* text : texts) {
    const estudo::ReadTable table = estudo::read_intensity_table(text);
    ASSERT_TRUE(table.read) << table.problem << "\n" << text;
    EXPECT_EQ(table.table.tempos_retorno, (std::vector<double>{2, 5, 10}));
    EXPECT_EQ(table.table.duracoes, (std::vector<double>{5, 60, 1440}));
    // The rows are durations and the columns return periods, so intensidades[1][2] is 57.66, for
    // 60 min and 10 years. The doubles are compared exactly.
    EXPECT_EQ(table.table.intensidades,
              (std::vector<std::vector<double>>{
                  {121.31, 144.91, 165.77}, {42.20, 50.40, 57.66}, {4.02, 4.80, 5.49}}));
  }
}

TEST(IntensityTable, MalformedTablesEachGetTheirMessage) {
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"min,2,5,10\n5,121.31,144.91,165.77\n",
       "linha 1: a tabela parece separada só por vírgulas; aqui a vírgula é a marca decimal "
       "(121,31): separe as colunas por ';', tabulação ou espaços"},
      {"min 2 5\n5,121.31,144.91\n",
       "linha 2: a tabela parece separada só por vírgulas; aqui a vírgula é a marca decimal "
       "(121,31): separe as colunas por ';', tabulação ou espaços"},
      {"", "a tabela está vazia"},
      {"# só um comentário\n\n", "a tabela está vazia"},
      {"min;2;5\n", "a tabela tem só a primeira linha: faltam as linhas das durações"},
      {"min\n5\n",
       "linha 1: a primeira linha deve trazer um rótulo e os tempos de retorno (anos), como "
       "'min;2;5;10'"},
      {"min;2;cinco\n5;1;2\n",
       "linha 1: o valor 'cinco' de --ajustar não é um número (um tempo de retorno)"},
      {"min;2;5\n5;121,31\n",
       "linha 2: tem 2 valores, e a primeira linha 3 colunas (a duração e uma intensidade por "
       "tempo de retorno)"},
      {"min;2;5\n5;121,31;1,449.1\n",
       "linha 2: o valor '1,449.1' de --ajustar tem duas marcas decimais: aqui a vírgula e o "
       "ponto são ambos a marca decimal, e '1,449' já é 1.449; escreva o número com uma só "
       "marca (1234.5 ou 1234,5)"},
  };
  for (const Case& c : cases) {
    const estudo::ReadTable table = estudo::read_intensity_table(c.text);
    EXPECT_FALSE(table.read) << c.text;
    // The message has no file name: the program puts it in front, as in 'virgulas.csv', linha 1.
    EXPECT_EQ(table.problem, c.problem) << c.text;
  }
}

// What fit_options prints must carry enough digits for read_options to get back the very doubles
// of the fit; rounding for looks would break the next command.
TEST(FitText, TheNextCommandTakesTheFittedSetAsPrinted) {
  // Tubarão's table to two decimals (Python 3, as in the fit's own tests).
  const estudo::ReadTable table = estudo::read_intensity_table(
      "min;2;10;100\n5;121,31;165,77;259,13\n10;101,40;138,57;216,60\n15;87,62;119,73;187,16\n"
      "60;42,20;57,66;90,13\n"
      "240;15,97;21,82;34,11\n1440;4,02;5,49;8,58\n");
  ASSERT_TRUE(table.read) << table.problem;
  // The first pass fits one set, the second two sets that part at 60 min. The 15 min row is there
  // for the split: it leaves 5, 10 and 15 below 60, and 60, 240 and 1440 from there on, so neither
  // side falls short of the three durations a fit needs.
  for (std::optional<double> split : {std::optional<double>{}, std::optional<double>{60}}) {
    const hydrology::IdfFit fit = hydrology::fit_idf(table.table, split);
    ASSERT_TRUE(fit.fitted) << fit.problem;
    const std::string options = estudo::fit_options(fit);
    std::vector<std::string> arguments = storms({});
    for (std::size_t at = 0; at < options.size();) {
      // min turns the npos after the last option into the size, so that option is taken whole and
      // at then passes the end.
      const std::size_t end = std::min(options.find(' ', at), options.size());
      arguments.push_back(options.substr(at, end - at));
      at = end + 1;
    }
    const estudo::ReadOptions next = estudo::read_options(arguments);
    ASSERT_EQ(next.action, estudo::Action::run) << options;
    // relation_of also serves the pass without a split, where one k, m, b, n set leaves relacao
    // empty.
    const hydrology::IdfRelation relation = estudo::relation_of(next.request);
    for (std::size_t i = 0; i < table.table.duracoes.size(); ++i) {
      for (std::size_t j = 0; j < table.table.tempos_retorno.size(); ++j) {
        // Equality without a tolerance is the point: one lost digit in a printed coefficient would
        // move some cell. The 60 min row also checks that both sides put the border duration in
        // the same range.
        EXPECT_EQ(
            hydrology::intensity(relation, table.table.tempos_retorno[j], table.table.duracoes[i]),
            fit.cells[i][j].fitted)
            << options;
      }
    }
    // A table that fits its formula well brings no warning; the one with the mistyped cell, in the
    // program's tests, does.
    EXPECT_TRUE(estudo::fit_warnings(table.table, fit).empty()) << options;
  }
}

TEST(FitReport, ShowsEveryCellAndDrawsThePointsOnTheCurves) {
  // Printed values chosen apart from any the report writes otherwise.
  const estudo::ReadTable table = estudo::read_intensity_table(
      "min;2;10\n5;121,31;165,77\n10;101,40;138,57\n30;63,38;86,60\n60;42,20;57,66\n");
  ASSERT_TRUE(table.read) << table.problem;
  const hydrology::IdfFit fit = hydrology::fit_idf(table.table);
  ASSERT_TRUE(fit.fitted) << fit.problem;
  const estudo::NamedOutput report = estudo::fit_report("obra", "tabela.txt", table.table, fit);
  EXPECT_EQ(report.name, "obra_ajuste.html");
  for (const char* printed :
       {"121,31", "165,77", "101,40", "138,57", "63,38", "86,60", "42,20", "57,66"}) {
    // The value is searched with its cell tags, so the same digits elsewhere on the page do not
    // count.
    EXPECT_NE(report.bytes.find("<td>" + std::string(printed) + "</td>"), std::string::npos)
        << printed;
  }
  // Each fitted cell and its error, to two decimals (the error in per cent),
  // written from the fit's own cells by printf.
  for (const auto& row : fit.cells) {
    for (const hydrology::FitCell& cell : row) {
      char fitted[32], error[32];
      std::snprintf(fitted, sizeof fitted, "%.2f", cell.fitted);
      // The error is a fraction of one, so 0.0123 is looked for as 1,23.
      std::snprintf(error, sizeof error, "%.2f", cell.error * 100);
      for (char* text : {fitted, error}) {
        for (char* c = text; *c != 0; ++c) {
          // printf writes a point in the C locale, and the report a comma.
          if (*c == '.') *c = ',';
        }
      }
      EXPECT_NE(report.bytes.find("<td>" + std::string(fitted) + "</td>"), std::string::npos);
      // The reports' minus sign is U+2212, and a value that rounds to zero
      // has none.
      std::string shown = error;
      // An error of -0.004 per cent comes out of printf as -0.00. This has to come before the
      // change of sign below, which would otherwise look for a zero with a minus.
      if (shown == "-0,00") shown = "0,00";
      if (shown.starts_with("-")) shown = "\u2212" + shown.substr(1);
      EXPECT_NE(report.bytes.find("<td>" + shown + "</td>"), std::string::npos) << shown;
    }
  }
  // The page shows the same options line that the next command takes.
  EXPECT_NE(report.bytes.find(estudo::fit_options(fit)), std::string::npos);
  // The figure is embedded in the page, which therefore needs no image file beside it.
  EXPECT_NE(report.bytes.find("data:image/svg+xml;base64,"), std::string::npos);

  // A figure made by hand, because a real fit gives no such values: one point at -1 and one NaN on
  // a curve. In each series the first list holds the table's points and the second the curve.
  grafico::IdfFigureContent figure{"Ajuste", "", {}};
  figure.series.push_back({"T = 2 anos", {{5, 121.31}, {60, 42.2}}, {{5, 120}, {60, 42}}});
  figure.series.push_back(
      {"T = 10 anos", {{5, 165.77}, {60, -1}}, {{5, 166}, {30, std::nan("")}, {60, 58}}});
  const std::string svg = grafico::idf_figure_svg(figure);
  // An empty string means that no problem was found in the SVG.
  EXPECT_EQ(support::svg_problem(svg), "");
  std::size_t circles = 0, paths = 0;
  for (std::size_t at = svg.find("<circle"); at != std::string::npos;
       at = svg.find("<circle", at + 1)) {
    ++circles;
  }
  for (std::size_t at = svg.find("<path"); at != std::string::npos;
       at = svg.find("<path", at + 1)) {
    ++paths;
  }
  EXPECT_EQ(circles, 3u) << "the negative intensity has no place on a logarithmic axis";
  // One path for each series: the NaN at 30 min neither removes the second curve nor splits it
  // into two elements.
  EXPECT_EQ(paths, 2u);
  EXPECT_NE(svg.find(">T = 10 anos<"), std::string::npos);
}

}  // namespace
