// The study's SWMM block run in the SWMM engine: pasted at the end of a small
// model with one subcatchment on each of its gages (all impervious, LPS,
// one-minute steps), it runs with no error and no warning, and each
// subcatchment's rain is its storm's table sum.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temporary_folder.h"
#include "support/words.h"

namespace {

const std::vector<std::string> return_periods = {"2", "5", "10", "25", "50", "100"};
const std::vector<std::string> durations = {"30", "60", "120"};

std::string numbered(const char* prefix, std::size_t number) {
  std::string text(prefix);
  text += std::to_string(number);
  return text;
}

std::string model(const std::vector<std::string>& gages, const std::string& block) {
  std::string text =
      "[TITLE]\npluvo-estudo --swmm\n\n[OPTIONS]\nFLOW_UNITS LPS\nINFILTRATION HORTON\n"
      "FLOW_ROUTING STEADY\nSTART_DATE 01/01/2024\nSTART_TIME 00:00\nEND_DATE 01/01/2024\n"
      "END_TIME 06:00\nWET_STEP 00:01:00\nDRY_STEP 00:01:00\nROUTING_STEP 0:01:00\n"
      "REPORT_STEP 00:01:00\n\n[SUBCATCHMENTS]\n";
  for (std::size_t i = 0; i < gages.size(); ++i) {
    text += numbered("S", i + 1) + " " + gages[i] + " OUT1 1 100 100 1 0\n";
  }
  text += "\n[SUBAREAS]\n";
  for (std::size_t i = 0; i < gages.size(); ++i) {
    text += numbered("S", i + 1) + " 0.012 0.1 0 0 100 OUTLET\n";
  }
  return text + "\n[OUTFALLS]\nOUT1 0 FREE NO\n\n" + block;
}

std::string line_from(const std::string& text, const std::string& start) {
  std::size_t at = text.find(start);
  if (at == std::string::npos) return "";
  return text.substr(at, text.find('\n', at + 1) - at);
}

// A subcatchment's line of the Runoff Summary: its total rain, mm.
std::string subcatchment_precipitation(const std::string& report, const std::string& name) {
  std::size_t summary = report.find("Subcatchment Runoff Summary");
  if (summary == std::string::npos) return "";
  std::vector<std::string> words =
      support::words_of(line_from(report.substr(summary), "\n  " + name + " "));
  return words.size() > 1 ? words[1] : "";
}

// "Total Precipitation ......  0.086  86.352": the depth, mm, as printed.
std::string total_precipitation(const std::string& report) {
  std::vector<std::string> words = support::words_of(line_from(report, "Total Precipitation"));
  return words.empty() ? "" : words.back();
}

// The sum of a table's depths, read here from its records in order, at the
// decimals SWMM prints.
std::string table_sum(const std::string& table, int decimals) {
  double sum = 0;
  for (std::size_t at = 0; at + 54 <= table.size(); at += 54) {
    std::vector<std::string> fields = support::words_of(table.substr(at, 52));
    double depth = 0;
    std::from_chars(fields.at(1).data(), fields.at(1).data() + fields.at(1).size(), depth);
    sum += depth;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, sum);
  return text;
}

// The engine's report of a model; its exit status is 0 even when the model
// has errors, which its output and its report say.
std::string run_engine(const support::TemporaryFolder& folder, const std::string& model_text) {
  folder.write("model.inp", model_text);
  support::RunResult engine =
      support::run_program(PLUVO_SWMM_ENGINE, {"model.inp", "model.rpt"}, folder.path(), "");
  EXPECT_EQ(engine.exit_status, 0) << engine.err;
  const std::string report = folder.read("model.rpt");
  EXPECT_EQ(engine.out.find("There are errors"), std::string::npos) << engine.out;
  EXPECT_EQ(engine.out.find("There are warnings"), std::string::npos) << engine.out;
  EXPECT_EQ(report.find("ERROR"), std::string::npos) << report.substr(0, 3000);
  EXPECT_EQ(report.find("WARNING"), std::string::npos) << report.substr(0, 3000);
  return report;
}

void check_study_in_the_engine(const std::string& metodo) {
  support::TemporaryFolder folder("pluvo-estudo-swmm");
  std::string tr;
  std::string duracao;
  for (const std::string& t : return_periods) tr += t + " ";
  for (const std::string& d : durations) duracao += d + ";";
  support::RunResult made =
      support::run_program(PLUVO_ESTUDO_EXECUTABLE,
                           {"--municipio=tubarao", "--tr=" + tr, "--duracao=" + duracao,
                            "--intervalo=5", "--metodo=" + metodo, "--swmm"},
                           folder.path(), "");
  ASSERT_EQ(made.exit_status, 0) << made.err;
  std::vector<std::string> gages;
  std::vector<std::string> stems;
  for (const std::string& t : return_periods) {
    for (const std::string& d : durations) {
      stems.push_back("T" + t + "_D" + d);
      gages.push_back(stems.back() + "_5min");
    }
  }
  const std::string block = folder.read("estudo_swmm.txt");
  // The whole study, a subcatchment on each gage: each one's rain, to the
  // two decimals of the Runoff Summary.
  const std::string report = run_engine(folder, model(gages, block));
  for (std::size_t i = 0; i < stems.size(); ++i) {
    SCOPED_TRACE(stems[i]);
    const std::string table = folder.read(stems[i] + "_hietograma.dat");
    EXPECT_EQ(subcatchment_precipitation(report, numbered("S", i + 1)), table_sum(table, 2));
  }
  // The whole block again with one subcatchment on one gage at a time: the
  // Total Precipitation of the run, three decimals, is that storm's sum.
  for (std::size_t i = 0; i < stems.size(); ++i) {
    SCOPED_TRACE(stems[i]);
    const std::string sum = table_sum(folder.read(stems[i] + "_hietograma.dat"), 3);
    EXPECT_EQ(total_precipitation(run_engine(folder, model({gages[i]}, block))), sum);
    std::printf("%s %s: %s mm\n", metodo.c_str(), stems[i].c_str(), sum.c_str());
  }
}

TEST(EstudoInTheSwmmEngine, SixReturnPeriodsByThreeDurationsOfTheFirstQuartile) {
  check_study_in_the_engine("huff1");
}

TEST(EstudoInTheSwmmEngine, SixReturnPeriodsByThreeDurationsOfAlternatingBlocks) {
  check_study_in_the_engine("blocos");
}

}  // namespace
