// The SWMM block run in the SWMM engine itself: pasted at the end of a small
// model (one subcatchment all impervious, an outfall, LPS, one-minute
// steps), it runs with no error and no warning, its total depth is the
// table's own sum, and its rain falls in the right interval.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "grafico_test/program_runner.h"
#include "support/swmm_run.h"
#include "support/words.h"

namespace {

using grafico_test::Folder;
using grafico_test::record;
using support::subcatchment_precipitation;
using support::table_sum;
using support::total_precipitation;

struct EngineRun {
  std::string out;
  std::string report;
};

// runswmm with no binary output, so that the report carries the series.
EngineRun run_engine(const Folder& folder, const std::string& model_text) {
  folder.write("model.inp", model_text);
  grafico_test::Result result =
      grafico_test::run(folder, PLUVO_SWMM_ENGINE, {"model.inp", "model.rpt"});
  EXPECT_EQ(result.status, 0) << result.err;
  return {result.out, folder.read("model.rpt")};
}

// Its exit status is 0 even when the input has errors.
void expect_clean(const EngineRun& run) {
  EXPECT_EQ(run.out.find("There are errors"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("There are warnings"), std::string::npos) << run.out;
  EXPECT_EQ(run.report.find("ERROR"), std::string::npos) << run.report.substr(0, 3000);
  EXPECT_EQ(run.report.find("WARNING"), std::string::npos) << run.report.substr(0, 3000);
}

struct Minute {
  int minute;
  double rain;    // mm/h over the minute that starts there
  double runoff;  // LPS
};

// The subcatchment's series in the report: "01/01/2024 00:05:00 120.000 0.000 0.0000".
std::vector<Minute> subcatchment_series(const std::string& report, const std::string& name) {
  std::vector<Minute> series;
  std::size_t at = report.find("<<< Subcatchment " + name + " >>>");
  if (at == std::string::npos) return series;
  std::size_t end = report.find("<<<", at + 3);
  std::string table = report.substr(at, end == std::string::npos ? std::string::npos : end - at);
  for (std::size_t line = table.find("\n  "); line != std::string::npos;
       line = table.find("\n  ", line + 1)) {
    std::size_t end_of_line = table.find('\n', line + 1);
    std::vector<std::string> words = support::words_of(table.substr(line, end_of_line - line));
    if (words.size() != 5 || words[0].size() != 10 || words[0][2] != '/') continue;
    int hours = std::stoi(words[1].substr(0, 2));
    int minutes = std::stoi(words[1].substr(3, 2));
    int day = std::stoi(words[0].substr(3, 2));
    series.push_back(
        {((day - 1) * 24 + hours) * 60 + minutes, std::stod(words[2]), std::stod(words[4])});
  }
  return series;
}

struct Peak {
  int first_rain = -1;
  int last_rain = -1;
  int first_runoff = -1;
  int peak_runoff = -1;
};

Peak timing(const std::vector<Minute>& series) {
  Peak peak;
  double highest = 0;
  for (const Minute& m : series) {
    if (m.rain > 0 && peak.first_rain < 0) peak.first_rain = m.minute;
    if (m.rain > 0) peak.last_rain = m.minute;
    if (m.runoff > 0 && peak.first_runoff < 0) peak.first_runoff = m.minute;
    if (m.runoff > highest) {
      highest = m.runoff;
      peak.peak_runoff = m.minute;
    }
  }
  return peak;
}

struct StormCase {
  const char* what;
  const char* answers;
  const char* gage;
  int end_minute;  // of the table
};

const StormCase storm_cases[] = {
    {"Tubarão, 25 years, 120 min in steps of 5", "1\n25\n120\n5\n0\n", "PLUVO_5min", 120},
    {"120 mm, 60 min in steps of 10", grafico_test::worked_answers, "PLUVO_10min", 60},
    {"Florianópolis, 100 years, 1440 min in steps of 1", "2\n100\n1440\n1\n0\n", "PLUVO_1min",
     1440},
    {"60 min in steps of 7, the table summing to 123 mm", "0\n120 0 0 0\n10\n60\n7\n0\n",
     "PLUVO_7min", 63},
    {"60 min in steps of 2.5", "0\n120 0 0 0\n10\n60\n2.5\n0\n", "PLUVO_150s", 60},
    {"one interval of 60 min", "0\n120 0 0 0\n10\n60\n60\n0\n", "PLUVO_60min", 60},
};

TEST(SwmmEngine, EachStormRunsWithTheTablesOwnTotal) {
  for (const StormCase& c : storm_cases) {
    SCOPED_TRACE(c.what);
    Folder folder;
    ASSERT_EQ(grafico_test::run_pluvo(folder, c.answers).status, 0);
    grafico_test::Result result = grafico_test::run_grafico(folder, {"--swmm"});
    ASSERT_EQ(result.status, 0) << result.err;
    EngineRun run = run_engine(
        folder, support::swmm_model({c.gage}) + "\n" + folder.read("hietograma_pluvo_swmm.txt"));
    expect_clean(run);
    std::string table = folder.read("hietograma_pluvo.dat");
    EXPECT_EQ(total_precipitation(run.report), table_sum(table, 3));
    Peak peak = timing(subcatchment_series(run.report, "S1"));
    // The figures for the record.
    std::printf(
        "[ swmm ] %s: Total Precipitation %s mm, table sum %s mm; "
        "rain from minute %d to %d, runoff from %d, peak at %d\n",
        c.what, total_precipitation(run.report).c_str(), table_sum(table, 6).c_str(),
        peak.first_rain, peak.last_rain, peak.first_runoff, peak.peak_runoff);
    // Rain from the model's start (its first report is at minute 1) to the
    // table's end.
    EXPECT_EQ(peak.first_rain, 1);
    EXPECT_EQ(peak.last_rain, c.end_minute - 1);
  }
}

// One 10 mm pulse in the step from minute 5 to 10 of a table in steps of 5.
// SWMM applies a value over the interval that starts at its time: the block
// puts the rain from minute 5 to 10 and the runoff's peak at 10; the table's
// times copied as they are put both one step late.
TEST(SwmmEngine, APulseFallsInItsOwnInterval) {
  Folder folder;
  std::vector<double> depths = {0, 0, 10, 0, 0, 0};
  std::string curve;
  std::string hyetograph;
  double cumulative = 0;
  for (std::size_t i = 0; i < depths.size(); ++i) {
    cumulative += depths[i];
    curve += record(static_cast<double>(i) / 5, cumulative / 10);
    hyetograph += record(5.0 * static_cast<double>(i), depths[i]);
  }
  folder.write("pluvo.dat", curve);
  folder.write("hietograma_pluvo.dat", hyetograph);
  grafico_test::Result result = grafico_test::run_grafico(folder, {"--swmm"});
  ASSERT_EQ(result.status, 0) << result.err;
  EngineRun shifted = run_engine(folder, support::swmm_model({"PLUVO_5min"}) + "\n" +
                                             folder.read("hietograma_pluvo_swmm.txt"));
  expect_clean(shifted);
  EXPECT_EQ(total_precipitation(shifted.report), "10.000");
  Peak block = timing(subcatchment_series(shifted.report, "S1"));

  std::string naive = "[RAINGAGES]\nPLUVO_5min VOLUME 0:05 1.0 TIMESERIES PLUVO\n[TIMESERIES]\n";
  for (std::size_t i = 0; i < depths.size(); ++i) {
    naive += "PLUVO 0:" + std::string(i < 2 ? "0" : "") + std::to_string(5 * i) + " " +
             std::to_string(depths[i]) + "\n";
  }
  EngineRun copied = run_engine(folder, support::swmm_model({"PLUVO_5min"}) + "\n" + naive);
  expect_clean(copied);
  EXPECT_EQ(total_precipitation(copied.report), "10.000");
  Peak late = timing(subcatchment_series(copied.report, "S1"));

  std::printf(
      "[ swmm ] pulse: rain from minute %d to %d, runoff from %d, peak at %d; copied as "
      "it is: rain from %d to %d, peak at %d\n",
      block.first_rain, block.last_rain, block.first_runoff, block.peak_runoff, late.first_rain,
      late.last_rain, late.peak_runoff);
  EXPECT_EQ(block.first_rain, 5);
  EXPECT_EQ(block.last_rain, 9);
  EXPECT_GT(block.first_runoff, 5);
  EXPECT_LE(block.first_runoff, 10);
  EXPECT_EQ(block.peak_runoff, 10);
  EXPECT_EQ(late.first_rain, block.first_rain + 5);
  EXPECT_EQ(late.peak_runoff, block.peak_runoff + 5);
}

// Six return periods of one place, each with its own name, appended to one
// model: a gage and a series each, and each gage's total its storm's.
TEST(SwmmEngine, SixReturnPeriodsInOneModel) {
  const std::size_t periods[] = {2, 5, 10, 25, 50, 100};
  Folder folder;
  std::vector<std::string> gages;
  std::string blocks;
  std::vector<std::string> sums;
  for (std::size_t period : periods) {
    std::string name = support::numbered("T", period);
    std::string answers = support::numbered("1\n", period) + "\n120\n5\n0\n";
    ASSERT_EQ(grafico_test::run_pluvo(folder, answers).status, 0);
    grafico_test::Result result = grafico_test::run_grafico(folder, {"--swmm", "--nome=" + name});
    ASSERT_EQ(result.status, 0) << result.err;
    gages.push_back(name + "_5min");
    blocks += "\n";
    blocks += folder.read(name + "_swmm.txt");
    sums.push_back(table_sum(folder.read("hietograma_pluvo.dat"), 2));
  }
  EngineRun run = run_engine(folder, support::swmm_model(gages) + blocks);
  expect_clean(run);
  for (std::size_t i = 0; i < gages.size(); ++i) {
    SCOPED_TRACE(gages[i]);
    std::string name = support::numbered("S", i + 1);
    EXPECT_EQ(subcatchment_precipitation(run.report, name), sums[i]);
    std::printf("[ swmm ] %s: %s mm in SWMM, table sum %s mm\n", gages[i].c_str(),
                subcatchment_precipitation(run.report, name).c_str(), sums[i].c_str());
  }
}

}  // namespace
