// The study made in memory, as the page gets it: its options read from a
// list of strings, its outputs named, each storm identified in them.
#include "estudo/study.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hydrology/idf.h"

namespace {

estudo::StudyRequest request_of(const std::vector<std::string>& arguments) {
  estudo::ReadOptions read = estudo::read_options(arguments);
  EXPECT_EQ(read.action, estudo::Action::run);
  for (const std::string& problem : read.problems) ADD_FAILURE() << problem;
  return read.request;
}

const estudo::NamedOutput* output(const estudo::StudyResult& study, const std::string& name) {
  auto found = std::find_if(study.outputs.begin(), study.outputs.end(),
                            [&](const estudo::NamedOutput& o) { return o.name == name; });
  return found == study.outputs.end() ? nullptr : &*found;
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

TEST(StudyOptions, ReadsTheBuiltInSetAndEveryFormOfAList) {
  estudo::StudyRequest request =
      request_of({"--municipio=tubarao", "--tr=2 5", "--tr=10;25", "--duracao", "60",
                  "--intervalo=2,5", "--metodo=huff1"});
  const hydrology::IdfCoefficients tubarao = hydrology::presets[0].widened();
  EXPECT_EQ(request.idf.k, tubarao.k);
  EXPECT_EQ(request.idf.n, tubarao.n);
  EXPECT_EQ(request.municipio, "Tubarão");
  EXPECT_EQ(request.fonte, "Vuxo, 2011");
  // The published values, not the widened binary32 digits.
  EXPECT_EQ(request.idf_texts.k, "1123.22");
  EXPECT_EQ(request.idf_texts.b, "14.685");
  // Florianópolis's set as published: its b is a true zero.
  const estudo::StudyRequest florianopolis =
      request_of({"--municipio=florianopolis", "--tr=2", "--duracao=60", "--intervalo=5"});
  EXPECT_EQ(florianopolis.idf_texts.k, "222");
  EXPECT_EQ(florianopolis.idf_texts.m, "0.1648");
  EXPECT_EQ(florianopolis.idf_texts.b, "0");
  EXPECT_EQ(florianopolis.idf_texts.n, "0.3835");
  ASSERT_EQ(request.tempos_retorno.size(), 4u);
  EXPECT_EQ(request.tempos_retorno[3].value, 25);
  EXPECT_EQ(request.intervalo.value, 2.5);
  EXPECT_EQ(request.metodo, hydrology::Pattern::huff1);
}

TEST(StudyOptions, TypedCoefficientsTakeEitherMark) {
  estudo::StudyRequest request =
      request_of({"--k=1123,22", "--m=0.194", "--b=14,685", "--n=0.792", "--tr=25", "--duracao=0,3",
                  "--intervalo=0,1", "--fonte=Estudo local"});
  EXPECT_EQ(request.idf.k, 1123.22);
  EXPECT_EQ(request.idf.b, 14.685);
  EXPECT_EQ(request.idf_texts.k, "1123.22");
  EXPECT_EQ(request.fonte, "Estudo local");
  EXPECT_EQ(request.municipio, "");
}

// A duration whose value is 120 divides as 120 does, however many zeros
// follow it, with either mark; 120,1 still does not.
TEST(StudyOptions, TrailingZerosOfADurationDivideAsItsValue) {
  const std::string zeros(22, '0');
  for (const std::string& typed : {"120." + zeros, "120," + zeros, "000" + std::string("120")}) {
    SCOPED_TRACE(typed);
    estudo::StudyRequest request = request_of(
        {"--municipio=tubarao", "--tr=25", "--duracao=" + typed, "--intervalo=5," + zeros});
    ASSERT_EQ(request.duracoes.size(), 1u);
    EXPECT_EQ(request.duracoes[0].value, 120);
  }
  const estudo::ReadOptions refused = estudo::read_options(
      {"--municipio=tubarao", "--tr=25", "--duracao=120,1" + zeros, "--intervalo=5"});
  ASSERT_EQ(refused.problems.size(), 1u);
  EXPECT_NE(refused.problems[0].find("não divide a duração de 120.1" + zeros), std::string::npos)
      << refused.problems[0];
}

TEST(Study, NamesEveryOutputOfEveryStorm) {
  estudo::StudyResult study = estudo::make_study(
      request_of({"--municipio=tubarao", "--tr=2 2,5", "--duracao=60 7,5", "--intervalo=2,5",
                  "--nome=obra", "--csv", "--swmm", "--relatorio"}));
  ASSERT_TRUE(study.made) << study.problem;
  std::vector<std::string> names;
  for (const estudo::NamedOutput& o : study.outputs) names.push_back(o.name);
  const std::vector<std::string> expected = {
      "obra_T2_D60_curva.dat",    "obra_T2_D60_hietograma.dat",    "obra_T2_D60.svg",
      "obra_T2_D7.5_curva.dat",   "obra_T2_D7.5_hietograma.dat",   "obra_T2_D7.5.svg",
      "obra_T2.5_D60_curva.dat",  "obra_T2.5_D60_hietograma.dat",  "obra_T2.5_D60.svg",
      "obra_T2.5_D7.5_curva.dat", "obra_T2.5_D7.5_hietograma.dat", "obra_T2.5_D7.5.svg",
      "obra_estudo.csv",          "obra_estudo_swmm.txt",          "obra_estudo.html"};
  EXPECT_EQ(names, expected);
  ASSERT_EQ(study.summary.size(), 4u);
  EXPECT_EQ(study.summary[1].duracao.text, "7.5");
  // 60 min in steps of 2.5: 24 intervals and the starting row, 54 bytes each.
  EXPECT_EQ(output(study, "obra_T2_D60_curva.dat")->bytes.size(), 25u * 54);
  EXPECT_EQ(output(study, "obra_T2_D7.5_hietograma.dat")->bytes.size(), 4u * 54);
}

TEST(Study, TheSpreadsheetIsLongWithTheStormBesideEachRow) {
  estudo::StudyResult study = estudo::make_study(request_of(
      {"--municipio=florianopolis", "--tr=2,5 10", "--duracao=10", "--intervalo=5", "--csv"}));
  ASSERT_TRUE(study.made) << study.problem;
  const std::string& sheet = output(study, "estudo.csv")->bytes;
  EXPECT_EQ(
      sheet.rfind("\xEF\xBB\xBF\"Tempo de retorno (anos)\";\"Duração (min)\";\"Tempo (min)\"", 0),
      0u);
  // A header, then three rows a storm (0, 5 and 10 min).
  EXPECT_EQ(count(sheet, "\r\n"), 7u);
  EXPECT_EQ(count(sheet, "\r\n\"2,5\";\"10\";"), 3u);
  EXPECT_EQ(count(sheet, "\r\n\"10\";\"10\";"), 3u);
  EXPECT_NE(sheet.find("\r\n\"10\";\"10\";\"10\";"), std::string::npos);
}

TEST(Study, TheSwmmBlockHasAGageAndASeriesForEachStorm) {
  estudo::StudyResult study = estudo::make_study(request_of(
      {"--municipio=tubarao", "--tr=2 100", "--duracao=60;120", "--intervalo=5", "--swmm"}));
  ASSERT_TRUE(study.made) << study.problem;
  const std::string& block = output(study, "estudo_swmm.txt")->bytes;
  EXPECT_EQ(count(block, "[RAINGAGES]"), 1u);
  EXPECT_EQ(count(block, "[TIMESERIES]"), 1u);
  for (const char* storm : {"T2_D60", "T2_D120", "T100_D60", "T100_D120"}) {
    SCOPED_TRACE(storm);
    const std::string series(storm);
    EXPECT_EQ(count(block, "\r\n" + series + "_5min  "), 1u);  // its gage
    const std::size_t intervals = series.ends_with("D60") ? 12 : 24;
    EXPECT_EQ(count(block, "\r\n" + series + "  "), intervals);  // its series' rows
  }
  // Each storm's comment says which storm it is, and that pluvo-estudo
  // wrote it (1.0.0, the project's version).
  EXPECT_NE(block.find(";; Tubarão (Vuxo, 2011) · T = 100 anos · 120 min · intervalos de 5 min · "),
            std::string::npos);
  EXPECT_EQ(count(block, ";; Chuva de projeto do pluvo para o SWMM (pluvo-estudo 1.0.0)\r\n"), 4u);
  EXPECT_EQ(block.find("pluvo-grafico"), std::string::npos);
}

TEST(Study, EveryFigureAndTheReportSayWhichStormItIs) {
  estudo::StudyResult study = estudo::make_study(
      request_of({"--k=1000", "--m=0.2", "--b=10", "--n=0.8", "--tr=25", "--duracao=120",
                  "--intervalo=10", "--metodo=huff1", "--relatorio"}));
  ASSERT_TRUE(study.made) << study.problem;
  const std::string& svg = output(study, "T25_D120.svg")->bytes;
  EXPECT_NE(svg.find("<title>Chuva de projeto: T = 25 anos, 120 min</title>"), std::string::npos);
  EXPECT_NE(svg.find("k = 1000, m = 0,2, b = 10, n = 0,8"), std::string::npos);
  EXPECT_NE(svg.find(std::string(hydrology::pattern_name(hydrology::Pattern::huff1).description)),
            std::string::npos);
  EXPECT_EQ(svg.find("Quarto quartil"), std::string::npos);
  // Its footer names pluvo-estudo as the program that drew it (1.0.0, the
  // project's version), as the SWMM block does.
  EXPECT_NE(svg.find(" \u00B7 pluvo-estudo 1.0.0</text>"), std::string::npos);
  EXPECT_EQ(svg.find("pluvo-grafico"), std::string::npos);
  const std::string& report = output(study, "estudo.html")->bytes;
  EXPECT_NE(report.find("<h2 style=\"font-size: 13pt\">k = 1000, m = 0,2, b = 10, n = 0,8 · T = 25 "
                        "anos · 120 min · "
                        "intervalos de 10 min · "),
            std::string::npos);
  EXPECT_EQ(count(report, "<section class=\"chuva\">"), 1u);
  // Its table, on a page of its own, says which storm it is: 120 minutes in
  // steps of 10.
  EXPECT_NE(report.find("<caption>Hietograma de projeto, T = 25 anos, 120 min: 12 intervalos"),
            std::string::npos);
  // The storm's page and its table's begin at paragraphs, its heading and
  // the table's note, where Writer breaks a page too (it breaks at no section
  // and sets a caption above its table's break; seen converting the report
  // to .docx); the heading keeps its size in Writer by its own attribute.
  EXPECT_NE(report.find("h2 { margin: 0 0 1mm; break-before: page; page-break-before: always; }"),
            std::string::npos);
  EXPECT_NE(report.find("p.antes-da-tabela { break-before: page; page-break-before: always;"),
            std::string::npos);
  EXPECT_EQ(report.find("section.chuva {"), std::string::npos);
  EXPECT_NE(report.find("<p class=\"antes-da-tabela\">Valores arredondados a duas casas decimais; "
                        "os exatos, com 17 algarismos, estão em T25_D120_curva.dat e "
                        "T25_D120_hietograma.dat.</p>\n<table class=\"hietograma\">"),
            std::string::npos);
}

}  // namespace
