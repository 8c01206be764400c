// The names of a study's files, which the page uses too.
#include "estudo/storm_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Pins the names that a study's files get and the limits they must respect. The builders join an
// optional prefix, the return period and the duration exactly as typed, and an ending; the
// recogniser must accept those same shapes and refuse near misses. The length tests then find the
// longest such name and how many bytes remain for a prefix, so a changed ending or separator
// affects all three tests.
TEST(StormNames, NumbersAsTypedAndThePrefixInFront) {
  using estudo::StormTable;
  EXPECT_EQ(estudo::storm_file_name("", "25", "120", StormTable::curve), "T25_D120_curva.dat");
  EXPECT_EQ(estudo::storm_file_name("", "2.33", "7.5", StormTable::hyetograph),
            "T2.33_D7.5_hietograma.dat");
  EXPECT_EQ(estudo::storm_file_name("NOME", "25", "120", StormTable::curve),
            "NOME_T25_D120_curva.dat");
  EXPECT_EQ(estudo::storm_stem("obra", "100", "60"), "obra_T100_D60");
  EXPECT_EQ(estudo::study_file_name("", ".html"), "estudo.html");
  EXPECT_EQ(estudo::study_file_name("obra", "_swmm.txt"), "obra_estudo_swmm.txt");
}

// An empty prefix does not match any prefix: the obra_ name is refused under "" and the bare name
// is refused under "obra". The prefix must also end at its '_', which is why obrax_ fails. Both
// numbers have to be there and be numeric, so T_D60 and T5_Dx fail.
TEST(StormNames, KnowsWhatAnEarlierStudyOfTheSamePrefixLeft) {
  struct Case {
    const char* nome;
    const char* name;
    bool study;
  };
  const Case cases[] = {
      {"", "T5_D60_curva.dat", true},
      {"", "T2.5_D7.5_hietograma.dat", true},
      {"", "T5_D60.svg", true},
      {"", "estudo.csv", true},
      {"", "estudo_swmm.txt", true},
      {"", "pluvo.dat", false},
      {"", "notas.txt", false},
      {"", "T5_Dx_curva.dat", false},
      {"", "T_D60_curva.dat", false},
      {"", "obra_T5_D60_curva.dat", false},
      {"obra", "obra_T5_D60_curva.dat", true},
      {"obra", "obra_estudo.html", true},
      {"obra", "T5_D60_curva.dat", false},
      {"obra", "obrax_T5_D60_curva.dat", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.nome) + " " + c.name);
    EXPECT_EQ(estudo::is_study_file_name(c.nome, c.name), c.study);
  }
}

// The lengths counted by hand: "T2.5_D1440_hietograma.dat" is 4 + 6 + 15
// bytes, and '_' goes between it and the name.
TEST(StormNames, TheLongestNameIsTheLongestStormsWithItsLongestEnding) {
  // Each value is set to 0, so the expected names can come only from the lengths of the texts:
  // "2.5" wins over "25" though it is the smaller number.
  const auto typed = [](std::vector<std::string> texts) {
    std::vector<estudo::TypedNumber> numbers;
    for (std::string& text : texts) numbers.push_back({0, std::move(text)});
    return numbers;
  };
  const std::vector<estudo::TypedNumber> tempos = typed({"25", "2.5"});
  const std::vector<estudo::TypedNumber> duracoes = typed({"7.5", "1440"});
  EXPECT_EQ(estudo::longest_study_file_name("NOME", tempos, duracoes),
            "NOME_T2.5_D1440_hietograma.dat");
  // Those 25 bytes and the '_' leave 229 of 255 for the prefix. The result is unsigned, so a name
  // already over the limit has to give 0, not a wrapped difference.
  EXPECT_EQ(estudo::longest_study_nome(tempos, duracoes), 255u - 26);
  // A fit writes only "ajuste.html", 11 bytes.
  EXPECT_EQ(estudo::longest_study_file_name("NOME", {}, {}), "NOME_ajuste.html");
  EXPECT_EQ(estudo::longest_study_nome({}, {}), 255u - 12);
  // A return period typed with 240 digits leaves no room for any name.
  EXPECT_EQ(estudo::longest_study_nome(typed({std::string(240, '1')}), duracoes), 0u);
}

}  // namespace
