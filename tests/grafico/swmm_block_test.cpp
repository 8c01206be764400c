// The block as a whole: its text for a small storm, and each table it
// cannot tell SWMM, with the reason.
#include "grafico/swmm_block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

struct TableRow {
  double time;
  double depth;
};

grafico::SwmmStorm storm_of(const std::vector<TableRow>& rows, double duration,
                            double design_depth) {
  grafico::SwmmStorm storm;
  storm.hyetograph = "hietograma_pluvo.dat";
  storm.rows = rows.size();
  storm.interval = rows.size() > 1 ? rows[1].time - rows[0].time : std::nan("");
  storm.duration = duration;
  storm.design_depth = design_depth;
  for (const TableRow& row : rows) storm.table_sum += row.depth;
  storm.table_end = rows.back().time;
  return storm;
}

// The block's text, or the problem that stopped it.
std::string block_of(const std::vector<TableRow>& rows, const grafico::SwmmStorm& storm,
                     const std::string& name = "PLUVO") {
  grafico::SwmmBlock block;
  std::string problem;
  if (!block.start(storm, name, problem)) return "start: " + problem;
  std::string text = block.head();
  for (const TableRow& row : rows) {
    if (!block.add(row.time, row.depth, text, problem)) return "add: " + problem;
  }
  if (!block.finish(problem)) return "finish: " + problem;
  return text;
}

TEST(SwmmBlock, EachRowAtItsIntervalsStartAndTheFirstLeftOut) {
  std::vector<TableRow> rows = {{0, 0}, {2.5, 1.25}, {5.000000000000001, 0.5}, {7.5, 0.25}};
  grafico::SwmmStorm storm = storm_of(rows, 7.5, 2);
  EXPECT_EQ(
      block_of(rows, storm, "T2"),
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
  std::vector<TableRow> rows = {{0, 0}, {7, 60}, {14, 63}};
  grafico::SwmmStorm storm = storm_of(rows, 10, 120);
  storm.off_duration = "a tabela termina em 14 min";
  std::string text = block_of(rows, storm);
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
  std::vector<TableRow> rows;
  std::string expected;
};

const FailureCase failure_cases[] = {
    {"one row",
     {{0, 0}},
     "start: o hietograma 'hietograma_pluvo.dat' não tem nenhum intervalo, só a linha do início: "
     "não há chuva para o SWMM"},
    {"a third of a second",
     {{0, 0}, {0.33333, 1}},
     "start: o intervalo de 0.33333 min não é um número inteiro de segundos, e o SWMM só recebe "
     "intervalos em H:MM:SS: o bloco do SWMM não foi gravado (use um intervalo em segundos "
     "inteiros)"},
    {"a NaN time",
     {{0, 0}, {nan, 1}},
     "start: o intervalo de NaN min não é um número inteiro de segundos, e o SWMM só recebe "
     "intervalos em H:MM:SS: o bloco do SWMM não foi gravado (use um intervalo em segundos "
     "inteiros)"},
    {"a NaN depth",
     {{0, 0}, {5, 1}, {10, nan}},
     "add: a linha 3 de 'hietograma_pluvo.dat' tem um valor que não é um número finito (NaN): o "
     "SWMM não o lê, e o bloco do SWMM não foi gravado"},
    {"an infinite time",
     {{0, 0}, {5, 1}, {-infinity, 1}},
     "add: a linha 3 de 'hietograma_pluvo.dat' tem um valor que não é um número finito "
     "(-Infinity): o SWMM não o lê, e o bloco do SWMM não foi gravado"},
    {"rain before the start",
     {{0, 2}, {5, 1}},
     "add: a linha 1 de 'hietograma_pluvo.dat' deve ser o início da chuva, tempo 0 e altura 0, e "
     "tem tempo 0 e altura 2: o bloco do SWMM não foi gravado"},
    {"steps that vary",
     {{0, 0}, {5, 1}, {11, 1}},
     "add: a linha 3 de 'hietograma_pluvo.dat' tem o tempo 11 min, não 2 intervalos de 5 min: os "
     "intervalos variam, e o bloco do SWMM, que conta os tempos pelo intervalo, não foi gravado"},
    {"times that do not grow",
     {{0, 0}, {0, 1}, {0, 1}},
     "start: o intervalo entre as duas primeiras linhas de 'hietograma_pluvo.dat' é de 0 min, e "
     "os tempos do hietograma devem crescer: o bloco do SWMM não foi gravado"},
    {"times that go back",
     {{0, 0}, {-5, 1}},
     "start: o intervalo entre as duas primeiras linhas de 'hietograma_pluvo.dat' é de -5 min, e "
     "os tempos do hietograma devem crescer: o bloco do SWMM não foi gravado"},
};

TEST(SwmmBlock, TablesItCannotTellGiveTheirReason) {
  for (const FailureCase& c : failure_cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(block_of(c.rows, storm_of(c.rows, 10, 2)), c.expected);
  }
}

// A name is quoted as the console quotes any name: an escape sequence in it
// reaches the terminal as text (ESC written \x1b, by hand), never as a
// command.
TEST(SwmmBlock, ANameInAMessageHasItsControlBytesEscaped) {
  std::vector<TableRow> rows = {{0, 0}};
  grafico::SwmmStorm storm = storm_of(rows, 10, 2);
  storm.hyetograph = "h\x1b[31mred.dat";
  EXPECT_EQ(block_of(rows, storm),
            "start: o hietograma 'h\\x1b[31mred.dat' não tem nenhum intervalo, só a linha do "
            "início: não há chuva para o SWMM");
}

TEST(SwmmBlock, ATableLongerThanItsSecondsCanCountIsRefused) {
  std::vector<TableRow> rows = {{0, 0}, {1.4e14, 1}};
  grafico::SwmmStorm storm = storm_of(rows, 1.4e14, 1);
  storm.rows = std::uint64_t{1} << 31;
  grafico::SwmmBlock block;
  std::string problem;
  EXPECT_FALSE(block.start(storm, "PLUVO", problem));
  EXPECT_EQ(problem,
            "a tabela de 2147483647 intervalos de 140000000000000 min vai além do tempo "
            "que o bloco do SWMM conta");
  // One interval of that length is past what the engine counts.
  storm.rows = 2;
  EXPECT_FALSE(block.start(storm, "PLUVO", problem));
  EXPECT_EQ(problem,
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
    grafico::SwmmStorm storm =
        storm_of({{0, 0}, {c.interval, 1}}, c.interval * static_cast<double>(c.rows - 1), 1);
    storm.rows = c.rows;
    grafico::SwmmBlock block;
    std::string problem;
    EXPECT_EQ(block.start(storm, "PLUVO", problem), c.problem.empty());
    EXPECT_EQ(problem, c.problem);
  }
}

// Totals of finite rows that are no finite number, told once the whole
// table is known: said so, never printed as "Infinity" or "NaN". Each depth
// finite, their sum not; a design depth of no number (a last fraction of 0).
TEST(SwmmBlock, TotalsThatAreNoNumberAreRefused) {
  struct Case {
    const char* what;
    std::vector<TableRow> rows;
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
    // As a single pass does: started on the interval, the totals after the
    // last row.
    grafico::SwmmStorm partial = storm_of({c.rows[0], c.rows[1]}, 10, 0);
    partial.rows = c.rows.size();
    partial.table_sum = 0;
    grafico::SwmmBlock block;
    std::string problem;
    ASSERT_TRUE(block.start(partial, "PLUVO", problem)) << problem;
    std::string lines;
    for (const TableRow& row : c.rows) ASSERT_TRUE(block.add(row.time, row.depth, lines, problem));
    EXPECT_FALSE(block.describe_whole_table(storm_of(c.rows, 10, c.design_depth), problem));
    EXPECT_EQ(problem, c.problem);
  }
  // The same rows with finite totals are told.
  std::vector<TableRow> rows = {{0, 0}, {5, 1}, {10, 2}};
  grafico::SwmmBlock block;
  std::string problem;
  ASSERT_TRUE(block.start(storm_of(rows, 10, 3), "PLUVO", problem));
  EXPECT_TRUE(block.describe_whole_table(storm_of(rows, 10, 3), problem)) << problem;
}

TEST(SwmmBlock, RowsOtherThanThoseSummedAreAChangedFile) {
  std::vector<TableRow> rows = {{0, 0}, {5, 1}, {10, 2}};
  grafico::SwmmStorm storm = storm_of(rows, 10, 3);
  const std::string changed =
      "finish: o arquivo 'hietograma_pluvo.dat' mudou enquanto era lido: rode o pluvo-grafico de "
      "novo";
  EXPECT_EQ(block_of({{0, 0}, {5, 1}, {10, 2.5}}, storm), changed);
  EXPECT_EQ(block_of({{0, 0}, {5, 1}}, storm), changed);
  EXPECT_EQ(block_of(rows, storm).rfind(";;", 0), 0u);
}

}  // namespace
