// The options as the page's module writes them for pluvo-estudo: the names
// are the ones --help gives, and what is written reads back as the option.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "estudo/study_request.h"

namespace {

using estudo::Option;

// Checks how an option and its value become one command-line argument, first against arguments
// typed out in full and then by a round trip through the program's own reader. The first two tests
// compare the text exactly, with and without a value. The last hands a whole set of written
// arguments to read_options and looks at the request that comes back, so a name that writer and
// reader spell differently fails there.
TEST(OptionArgument, WritesTheUnaccentedNameAndTheValueAfterAnEqualsSign) {
  // The names as pluvo-estudo --help lists them, typed by hand.
  struct Case {
    Option option;
    const char* value;
    const char* argument;
  };
  const Case cases[] = {
      {Option::municipio, "tubarao", "--municipio=tubarao"},
      {Option::k, "1123,22", "--k=1123,22"},
      {Option::n2, "0.8", "--n2=0.8"},
      {Option::a_partir_de, "60", "--a-partir-de=60"},
      {Option::daee, "1;2;3;4;5;6;7;8", "--daee=1;2;3;4;5;6;7;8"},
      {Option::validade_tr, "2-100", "--validade-tr=2-100"},
      {Option::tr, "2 5 10", "--tr=2 5 10"},
      {Option::duracao, "60 120", "--duracao=60 120"},
      {Option::intervalo, "5", "--intervalo=5"},
      {Option::metodo, "huff1", "--metodo=huff1"},
      {Option::pico, "0,4", "--pico=0,4"},
      {Option::fonte, "DAEE (2018)", "--fonte=DAEE (2018)"},
      {Option::nome, "galeria", "--nome=galeria"},
      {Option::ajustar, "tabela.txt", "--ajustar=tabela.txt"},
      // Empty values stay, for the program to refuse in its own words.
      {Option::tr, "", "--tr="},
  };
  for (const Case& c : cases) EXPECT_EQ(estudo::option_argument(c.option, c.value), c.argument);
}

TEST(OptionArgument, AnOptionWithoutValueIsItsNameAlone) {
  EXPECT_EQ(estudo::option_argument(Option::sem_conferencia), "--sem-conferencia");
  EXPECT_EQ(estudo::option_argument(Option::csv), "--csv");
  EXPECT_EQ(estudo::option_argument(Option::swmm), "--swmm");
  // A value handed to an option that takes none is dropped: the text ends at the name, with
  // neither the value nor an equals sign.
  EXPECT_EQ(estudo::option_argument(Option::relatorio, "ignored"), "--relatorio");
}

TEST(OptionArgument, WhatItWritesTheProgramReadsBack) {
  const std::vector<std::string> arguments = {
      estudo::option_argument(Option::k, "1123.22"),
      estudo::option_argument(Option::m, "0.194"),
      estudo::option_argument(Option::b, "14.685"),
      estudo::option_argument(Option::n, "0.792"),
      estudo::option_argument(Option::sem_conferencia),
      estudo::option_argument(Option::tr, "10 25"),
      estudo::option_argument(Option::duracao, "60"),
      estudo::option_argument(Option::intervalo, "5"),
      estudo::option_argument(Option::metodo, "blocos"),
      estudo::option_argument(Option::pico, "0.25"),
      estudo::option_argument(Option::nome, "galeria"),
      estudo::option_argument(Option::csv),
  };
  const estudo::ReadOptions read = estudo::read_options(arguments);
  // Stops here on a refusal, so that the checks below do not run on a request that was not
  // accepted; the test for an empty list keeps problems[0] from being read when there is none.
  ASSERT_EQ(read.action, estudo::Action::run) << (read.problems.empty() ? "" : read.problems[0]);
  EXPECT_EQ(read.request.idf.k, 1123.22);
  EXPECT_FALSE(read.request.conferencia);
  // The one argument '10 25' must split at its space into two values. The size is asserted first
  // because index 1 below would be out of range with fewer.
  ASSERT_EQ(read.request.tempos_retorno.size(), 2U);
  EXPECT_EQ(read.request.tempos_retorno[1].value, 25);
  EXPECT_EQ(read.request.intervalo.value, 5);
  EXPECT_EQ(read.request.metodo, hydrology::Pattern::blocos);
  EXPECT_EQ(read.request.pico, 0.25);
  EXPECT_EQ(read.request.nome, "galeria");
  EXPECT_TRUE(read.request.planilha);
}

}  // namespace
