// The block made from whole tables: its text for a storm and for several,
// and each table it cannot tell SWMM, with the reason.
#include "grafico/swmm_block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "grafico/swmm_series.h"

namespace {

using Rows = std::vector<grafico::Row>;

grafico::SwmmTotals totals_of(const Rows& rows, double duration, double design_depth) {
  grafico::SwmmTotals totals;
  totals.duration = duration;
  totals.design_depth = design_depth;
  for (const grafico::Row& row : rows) totals.table_sum += row.second;
  totals.table_end = rows.back().first;
  return totals;
}

grafico::SwmmLabels labels_of(const std::string& series = "PLUVO",
                              const std::string& hyetograph = "hietograma_pluvo.dat") {
  return {.hyetograph = hyetograph, .series = series, .writer = "pluvo-grafico 1.0.0"};
}

// The block's text, or the problem that stopped it.
std::string block_of(const Rows& rows, const grafico::SwmmTotals& totals,
                     const grafico::SwmmLabels& labels = labels_of()) {
  grafico::SwmmBlock block;
  std::string problem;
  if (!block.add(labels, rows, totals, problem)) return problem;
  return block.text();
}

TEST(SwmmBlock, EachRowAtItsIntervalsStartAndTheFirstLeftOut) {
  Rows rows = {{0, 0}, {2.5, 1.25}, {5.000000000000001, 0.5}, {7.5, 0.25}};
  EXPECT_EQ(
      block_of(rows, totals_of(rows, 7.5, 2), labels_of("T2")),
      ";; Chuva de projeto do pluvo para o SWMM (pluvo-grafico 1.0.0)\r\n"
      ";; Duração 7.5 min, precipitação de projeto 2 mm, 3 intervalos de 2.5 min (0:02:30)\r\n"
      ";; A tabela soma 2 mm e termina em 7.5 min\r\n"
      ";; Como usar: cole este bloco no fim do arquivo .inp do modelo e ponha T2_150s\r\n"
      ";; na coluna Rain Gage das sub-bacias ([SUBCATCHMENTS]). Os valores são a altura de\r\n"
      ";; cada intervalo em mm (VOLUME) com FLOW_UNITS CMS, LPS ou MLD; com CFS, GPM ou MGD\r\n"
      ";; o SWMM os lê como polegadas. Os tempos contam do início da simulação: a chuva vai\r\n"
      ";; até 0:07:30 depois dele, e o END_TIME deve vir depois disso.\r\n"
      "\r\n"
      "[RAINGAGES]\r\n"
      ";;Nome          Formato  Intervalo  SCF  Fonte\r\n"
      "T2_150s         VOLUME   0:02:30    1.0  TIMESERIES T2\r\n"
      "\r\n"
      "[TIMESERIES]\r\n"
      ";;Nome          Tempo     Altura do intervalo (mm)\r\n"
      "T2              0:00:00   1.25\r\n"
      "T2              0:02:30   0.5\r\n"
      "T2              0:05:00   0.25\r\n");
}

TEST(SwmmBlock, SaysWhenTheIntervalDoesNotDivideTheDuration) {
  Rows rows = {{0, 0}, {7, 60}, {14, 63}};
  grafico::SwmmTotals totals = totals_of(rows, 10, 120);
  totals.off_duration = "a tabela termina em 14 min";
  std::string text = block_of(rows, totals);
  EXPECT_NE(text.find(";; Aviso: a tabela termina em 14 min\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("PLUVO_7min      VOLUME   0:07       1.0  TIMESERIES PLUVO\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("PLUVO           0:07      63\r\n"), std::string::npos) << text;
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

struct FailureCase {
  const char* what;
  Rows rows;
  std::string expected;
};

const FailureCase failure_cases[] = {
    {"one row",
     {{0, 0}},
     "o hietograma 'hietograma_pluvo.dat' não tem nenhum intervalo, só a linha do início: "
     "não há chuva para o SWMM"},
    {"a third of a second",
     {{0, 0}, {0.33333, 1}},
     "o intervalo de 0.33333 min não é um número inteiro de segundos, e o SWMM só recebe "
     "intervalos em H:MM:SS: o bloco do SWMM não foi gravado (use um intervalo em segundos "
     "inteiros)"},
    {"a NaN time",
     {{0, 0}, {nan, 1}},
     "o intervalo de NaN min não é um número inteiro de segundos, e o SWMM só recebe "
     "intervalos em H:MM:SS: o bloco do SWMM não foi gravado (use um intervalo em segundos "
     "inteiros)"},
    {"a NaN depth",
     {{0, 0}, {5, 1}, {10, nan}},
     "a linha 3 de 'hietograma_pluvo.dat' tem um valor que não é um número finito (NaN): o "
     "SWMM não o lê, e o bloco do SWMM não foi gravado"},
    {"an infinite time",
     {{0, 0}, {5, 1}, {-infinity, 1}},
     "a linha 3 de 'hietograma_pluvo.dat' tem um valor que não é um número finito "
     "(-Infinity): o SWMM não o lê, e o bloco do SWMM não foi gravado"},
    {"rain before the start",
     {{0, 2}, {5, 1}},
     "a linha 1 de 'hietograma_pluvo.dat' deve ser o início da chuva, tempo 0 e altura 0, e "
     "tem tempo 0 e altura 2: o bloco do SWMM não foi gravado"},
    {"steps that vary",
     {{0, 0}, {5, 1}, {11, 1}},
     "a linha 3 de 'hietograma_pluvo.dat' tem o tempo 11 min, não 2 intervalos de 5 min: os "
     "intervalos variam, e o bloco do SWMM, que conta os tempos pelo intervalo, não foi gravado"},
    {"times that do not grow",
     {{0, 0}, {0, 1}, {0, 1}},
     "o intervalo entre as duas primeiras linhas de 'hietograma_pluvo.dat' é de 0 min, e "
     "os tempos do hietograma devem crescer: o bloco do SWMM não foi gravado"},
    {"times that go back",
     {{0, 0}, {-5, 1}},
     "o intervalo entre as duas primeiras linhas de 'hietograma_pluvo.dat' é de -5 min, e "
     "os tempos do hietograma devem crescer: o bloco do SWMM não foi gravado"},
};

TEST(SwmmBlock, TablesItCannotTellGiveTheirReason) {
  for (const FailureCase& c : failure_cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(block_of(c.rows, totals_of(c.rows, 10, 2)), c.expected);
  }
}

// A name is quoted as the console quotes any name: an escape sequence in it
// reaches the terminal as text (ESC written \x1b, by hand), never as a
// command.
TEST(SwmmBlock, ANameInAMessageHasItsControlBytesEscaped) {
  Rows rows = {{0, 0}};
  EXPECT_EQ(block_of(rows, totals_of(rows, 10, 2), labels_of("PLUVO", "h\x1b[31mred.dat")),
            "o hietograma 'h\\x1b[31mred.dat' não tem nenhum intervalo, só a linha do "
            "início: não há chuva para o SWMM");
}

// What a table of `rows` rows whose first two are `start` says, or "" when
// it can be told.
std::string refusal(const Rows& start, std::uint64_t rows) {
  grafico::SwmmSeries series(labels_of(), rows);
  std::string lines;
  for (const grafico::Row& row : start) series.add(row, lines);
  grafico::SwmmStormHead head;
  std::string problem;
  series.head(totals_of(start, 1, 1), head, problem);
  return problem;
}

TEST(SwmmBlock, ATableLongerThanItsSecondsCanCountIsRefused) {
  Rows start = {{0, 0}, {1.4e14, 1}};
  EXPECT_EQ(refusal(start, std::uint64_t{1} << 31),
            "a tabela de 2147483647 intervalos de 140000000000000 min vai além do tempo "
            "que o bloco do SWMM conta");
  // One interval of that length is past what the engine counts.
  EXPECT_EQ(refusal(start, 2),
            "o intervalo de 140000000000000 min passa de 596523:14:07 (2147483647 segundos), o "
            "tempo mais longo que o SWMM conta: o bloco do SWMM não foi gravado");
}
// The SWMM engine (5.2.4) counts a gage's interval and a series' times in
// seconds in a 32-bit integer (at most 2147483647). Measured with it: an
// interval of 35791394 min (2147483640 s) is read, one of 35791395 min is
// ERROR 213; four intervals of 11930464 min (the last starts at 35791392 min,
// 2147483520 s) are read, four of 11930465 min (the last at 2147483700 s)
// are ERROR 173.
TEST(SwmmBlock, StepsAndSeriesPastTheEnginesSecondsAreRefused) {
  struct Case {
    double interval;
    std::uint64_t rows;
    std::string problem;  // empty: accepted
  };
  const Case cases[] = {
      {35791394, 2, ""},
      {35791395, 2,
       "o intervalo de 35791395 min passa de 596523:14:07 (2147483647 segundos), o tempo mais "
       "longo que o SWMM conta: o bloco do SWMM não foi gravado"},
      {11930464, 5, ""},
      {11930465, 5,
       "a série do bloco iria até 596523:15 (o início do último intervalo), além de 596523:14:07 "
       "(2147483647 segundos), o tempo mais longo que o SWMM conta: o bloco do SWMM não foi "
       "gravado"},
      {1e8, 4,
       "o intervalo de 100000000 min passa de 596523:14:07 (2147483647 segundos), o tempo mais "
       "longo que o SWMM conta: o bloco do SWMM não foi gravado"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.interval) + " × " + std::to_string(c.rows - 1));
    EXPECT_EQ(refusal({{0, 0}, {c.interval, 1}}, c.rows), c.problem);
  }
}

// Totals of finite rows that are no finite number, told once the whole
// table is known: said so, never printed as "Infinity" or "NaN". Each depth
// finite, their sum not; a design depth of no number (a last fraction of 0).
TEST(SwmmBlock, TotalsThatAreNoNumberAreRefused) {
  struct Case {
    const char* what;
    Rows rows;
    double design_depth;
    std::string problem;
  };
  const Case cases[] = {
      {"depths whose sum overflows",
       {{0, 0}, {5, 1.7e308}, {10, 1.7e308}},
       3,
       "as alturas de 'hietograma_pluvo.dat' somam além do maior número representável (a soma dá "
       "Infinity): o bloco do SWMM não foi gravado"},
      {"a design depth of no number",
       {{0, 0}, {5, 1}, {10, 2}},
       std::nan(""),
       "a precipitação de projeto que as tabelas dão não é um número finito (NaN): o bloco do "
       "SWMM não foi gravado"},
      {"an infinite design depth",
       {{0, 0}, {5, 1}, {10, 2}},
       infinity,
       "a precipitação de projeto que as tabelas dão não é um número finito (Infinity): o bloco "
       "do SWMM não foi gravado"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(block_of(c.rows, totals_of(c.rows, 10, c.design_depth)), c.problem);
  }
  // The same rows with finite totals are told.
  Rows rows = {{0, 0}, {5, 1}, {10, 2}};
  EXPECT_EQ(block_of(rows, totals_of(rows, 10, 3)).rfind(";;", 0), 0u);
}

// Storms of a study in one block: each storm's comments, naming the program
// that wrote them, then one [RAINGAGES] with both gages in a column as wide
// as the longest name and two blanks, and one [TIMESERIES] whose head is as
// wide; each series' rows keep their own name's column. Worked by hand.
TEST(SwmmBlock, SeveralStormsShareTheTwoSections) {
  grafico::SwmmBlock block;
  std::string problem;
  Rows first = {{0, 0}, {5, 1}, {10, 2}};
  Rows second = {{0, 0}, {2.5, 4}};
  grafico::SwmmLabels labels = labels_of("T2");
  labels.writer = "pluvo-estudo 1.0.0";
  labels.identity = "T = 2 anos";
  ASSERT_TRUE(block.add(labels, first, totals_of(first, 10, 3), problem)) << problem;
  labels.series = "Rio_Tubarao_T100";
  labels.identity = "T = 100 anos";
  ASSERT_TRUE(block.add(labels, second, totals_of(second, 2.5, 4), problem)) << problem;
  const std::string how_to_use =
      ";; na coluna Rain Gage das sub-bacias ([SUBCATCHMENTS]). Os valores são a altura de\r\n"
      ";; cada intervalo em mm (VOLUME) com FLOW_UNITS CMS, LPS ou MLD; com CFS, GPM ou MGD\r\n"
      ";; o SWMM os lê como polegadas. Os tempos contam do início da simulação: a chuva vai\r\n";
  EXPECT_EQ(block.text(),
            ";; Chuva de projeto do pluvo para o SWMM (pluvo-estudo 1.0.0)\r\n"
            ";; T = 2 anos\r\n"
            ";; Duração 10 min, precipitação de projeto 3 mm, 2 intervalos de 5 min (0:05)\r\n"
            ";; A tabela soma 3 mm e termina em 10 min\r\n"
            ";; Como usar: cole este bloco no fim do arquivo .inp do modelo e ponha T2_5min\r\n" +
                how_to_use +
                ";; até 0:10 depois dele, e o END_TIME deve vir depois disso.\r\n"
                "\r\n"
                ";; Chuva de projeto do pluvo para o SWMM (pluvo-estudo 1.0.0)\r\n"
                ";; T = 100 anos\r\n"
                ";; Duração 2.5 min, precipitação de projeto 4 mm, 1 intervalo de 2.5 min "
                "(0:02:30)\r\n"
                ";; A tabela soma 4 mm e termina em 2.5 min\r\n"
                ";; Como usar: cole este bloco no fim do arquivo .inp do modelo e ponha "
                "Rio_Tubarao_T100_150s\r\n" +
                how_to_use +
                ";; até 0:02:30 depois dele, e o END_TIME deve vir depois disso.\r\n"
                "\r\n"
                "[RAINGAGES]\r\n"
                ";;Nome                 Formato  Intervalo  SCF  Fonte\r\n"
                "T2_5min                VOLUME   0:05       1.0  TIMESERIES T2\r\n"
                "Rio_Tubarao_T100_150s  VOLUME   0:02:30    1.0  TIMESERIES Rio_Tubarao_T100\r\n"
                "\r\n"
                "[TIMESERIES]\r\n"
                ";;Nome            Tempo     Altura do intervalo (mm)\r\n"
                "T2              0:00      1\r\n"
                "T2              0:05      2\r\n"
                "Rio_Tubarao_T100  0:00:00   4\r\n");
}

}  // namespace
