// The check of coefficient sets: the built-in and ordinary published sets
// pass; typing errors are named with their likeliest cause; storms outside
// a set's validity are named.
#include "hydrology/idf_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hydrology::IdfCoefficients;
using hydrology::IdfRelation;

// The values are positional, in the order A to H of 60 * (A*(t+B)^C + D*(t+E)^F * (G +
// H*ln(ln(T/(T-1))))), which turns a form in mm/min into mm/h. The double logarithm falls as T
// grows, so H must be negative for the rain to rise with the return period; one typing error below
// turns its sign.
constexpr hydrology::DaeeCoefficients andradina{34.5743, 20,      -0.8809, 2.6906,
                                                10,      -0.6683, -0.4766, -0.8977};
// The decimals as typed, in double precision. Preset 1 holds the widened single-precision values
// instead (K = 1123.219970703125), so the checks run on both kinds.
constexpr IdfCoefficients tubarao_typed{1123.22, 0.194, 14.685, 0.792};

// Ends each finding with a newline, the last one too, so that a single string comparison covers
// the number, the order and the text of the findings. An empty list gives "".
std::string joined(const std::vector<std::string>& findings) {
  std::string text;
  for (const std::string& finding : findings) text += finding + "\n";
  return text;
}

TEST(IdfCheck, BuiltInAndPublishedSetsPass) {
  IdfCoefficients tubarao, florianopolis;
  // Asserted, because the cases below copy these sets: if a preset were refused, the checks would
  // run on coefficients that were never filled in.
  ASSERT_TRUE(hydrology::preset_coefficients(1, tubarao));
  ASSERT_TRUE(hydrology::preset_coefficients(2, florianopolis));
  struct Case {
    const char* name;
    IdfRelation relation;
  };
  // São Paulo (Wilken, 1972) and Curitiba (Parigot de Souza, 1959) as the
  // Brazilian drainage manuals cite them; Andradina's São Paulo state form.
  // Their 10-year hourly intensities, 56.8, 58.5 and 58.3 mm/h, and 5- to
  // 60-minute ratios, 3.24, 3.23 and 2.79, worked in Python 3 from the
  // equations. Andradina until 105 min and Tubarão after meet at 105 min
  // within 0.7 % (39.95 and 39.69 mm/h).
  const Case cases[] = {
      {"Tubarão", tubarao},
      {"Florianópolis", florianopolis},
      {"São Paulo", IdfCoefficients{1747.9, 0.181, 15, 0.89}},
      {"Curitiba", IdfCoefficients{5950, 0.217, 26, 1.15}},
      {"Andradina", IdfRelation{andradina, std::nullopt, 0}},
      {"duas faixas", IdfRelation{andradina, tubarao_typed, 105}},
  };
  for (const Case& c : cases) {
    // One finding of any kind fails the set. Florianópolis, for example, has m and n inside their
    // ranges, 67.5 mm/h between 20 and 200, and a 5- to 60-minute ratio of 12^0.3835 = 2.59
    // between 1.5 and 4.
    EXPECT_EQ(joined(hydrology::check_relation(c.relation)), "") << c.name;
  }
}

// The exponents are named before the intensity, and their consequences are not listed again: with
// m = n = 0 the ratio is 1 and the intensity is the same at 2 and 100 years, yet only m and n are
// named. The set with H's sign lost still gives about 20.1 mm/h at 10 years, just inside the
// range, so its one finding is the missing growth with T.
TEST(IdfCheck, TypingErrorsAreNamedWithTheirCause) {
  struct Case {
    const char* name;
    IdfRelation relation;
    std::vector<std::string> findings;  // every one, in order
  };
  // The intensities and ratios worked in Python 3 from k T^m / (t + b)^n.
  const Case cases[] = {
      {"the dialogue's comma trap, 1123,22 0,194 14,685 0,792 read as four numbers",
       IdfCoefficients{1123, 22, 0, 194},
       {"m = 22 fora de 0,05 a 0,4: a vírgula separou os valores? use o ponto decimal",
        "n = 194 fora de 0,35 a 1,4: a vírgula separou os valores? use o ponto decimal",
        "i(10 anos, 60 min) = 0,0 mm/h fora de 20 a 200 mm/h: segue dos valores fora de suas "
        "faixas"}},
      {"a misplaced decimal point in K: i(10 anos, 60 min) = 501.17 mm/h",
       IdfCoefficients{9763, 0.194, 14.685, 0.792},
       {"i(10 anos, 60 min) = 501,2 mm/h fora de 20 a 200 mm/h: K = 9763, dez vezes os valores "
        "usuais para estes expoentes? confira o ponto decimal"}},
      {"exponents of zero: below the range, no comma trap",
       IdfCoefficients{120, 0, 0, 0},
       {"m = 0 fora de 0,05 a 0,4: abaixo dos conjuntos publicados: falta um dígito, ou o sinal?",
        "n = 0 fora de 0,35 a 1,4: abaixo dos conjuntos publicados: falta um dígito, ou o "
        "sinal?"}},
      {"K far out: 5.13e10 mm/h, in three digits",
       IdfCoefficients{1e12, 0.194, 14.685, 0.792},
       {"i(10 anos, 60 min) = 5,13e+10 mm/h fora de 20 a 200 mm/h: confira os coeficientes na "
        "fonte"}},
      {"K a tenth of the usual: 5.77 mm/h",
       IdfCoefficients{112.322, 0.194, 14.685, 0.792},
       {"i(10 anos, 60 min) = 5,8 mm/h fora de 20 a 200 mm/h: K = 112,322, um décimo dos "
        "valores usuais para estes expoentes? confira o ponto decimal"}},
      {"a return period exponent of 0.76: 212.26 mm/h",
       IdfCoefficients{1123.22, 0.76, 14.685, 0.792},
       {"m = 0,76 fora de 0,05 a 0,4: acima dos conjuntos publicados: um dígito trocado, ou o "
        "conjunto de outra estação?",
        "i(10 anos, 60 min) = 212,3 mm/h fora de 20 a 200 mm/h: segue dos valores fora de suas "
        "faixas"}},
      {"two ranges that do not meet: Tubarão 57.66, Florianópolis 67.49 mm/h at 60 min",
       IdfRelation{tubarao_typed, IdfCoefficients{222, 0.1648, 0, 0.3835}, 60},
       {"em 60 min as faixas dão 57,7 e 67,5 mm/h (10 anos), um salto de 17,0 %, acima de "
        "10,0 %: a duração da divisão e a segunda faixa conferem com a fonte?"}},
      {"the São Paulo form with H's sign lost: 0.22 mm/h at 100 years, 36.09 at 2",
       IdfRelation{
           hydrology::DaeeCoefficients{34.5743, 20, -0.8809, 2.6906, 10, -0.6683, -0.4766, 0.8977},
           std::nullopt, 0},
       {"i(100 anos, 60 min) = 0,2 mm/h não passa de i(2 anos, 60 min) = 36,1 mm/h: a chuva não "
        "cresce com o tempo de retorno; confira o sinal de m (ou de H)"}},
      {"a 5- to 60-minute ratio of (62/7)^0.792 = 5.63: b too small; 95.18 mm/h at 60 min",
       IdfCoefficients{1600, 0.194, 2, 0.792},
       {"i(5 min) / i(60 min) = 5,6 fora de 1,5 a 4: a chuva cai depressa demais com a duração; "
        "confira b e n"}},
  };
  for (const Case& c : cases) {
    // The expected list goes through the same joining, so a missing, extra or reordered finding
    // fails. The jump between two ranges is taken relative to the first: (67.49 - 57.66) / 57.66 =
    // 17.0 %.
    EXPECT_EQ(joined(hydrology::check_relation(c.relation)), joined(c.findings)) << c.name;
  }
}

TEST(IdfCheck, StormsOutsideTheValidityAreNamed) {
  // Durations in minutes come first here and return periods in years second, the reverse of the
  // argument order of check_storm, which takes T and then D.
  const hydrology::Validity validity{hydrology::Range{10, 1440}, hydrology::Range{2, 100}};
  // Both ends belong to the validity: this storm sits on the two lower bounds, the next one on the
  // two upper bounds.
  EXPECT_EQ(joined(hydrology::check_storm(validity, 2, 10)), "");
  EXPECT_EQ(joined(hydrology::check_storm(validity, 100, 1440)), "");
  // T = 2.5 lies within 2 to 100, so only the duration is named.
  EXPECT_EQ(joined(hydrology::check_storm(validity, 2.5, 7.5)),
            "D = 7,5 min fora da validade do conjunto, 10 a 1440 min: a fonte não garante a "
            "intensidade dessa duração\n");
  // With both values outside, each gets its own finding, the duration first.
  EXPECT_EQ(joined(hydrology::check_storm(validity, 200, 2880)),
            "D = 2880 min fora da validade do conjunto, 10 a 1440 min: a fonte não garante a "
            "intensidade dessa duração\n"
            "T = 200 anos fora da validade do conjunto, 2 a 100 anos: a fonte não garante a "
            "intensidade desse tempo de retorno\n");
  // A validity without ranges bounds nothing, however extreme the storm.
  EXPECT_EQ(joined(hydrology::check_storm({}, 1000, 1e5)), "");
}

}  // namespace
