// The study's SWMM block run in the SWMM engine: pasted at the end of the
// tests' small model with one subcatchment on each of its gages, it runs
// with no error and no warning, and each subcatchment's rain is its storm's
// table sum.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/swmm_run.h"
#include "support/temporary_folder.h"

namespace {

using support::numbered;

const std::vector<std::string> return_periods = {"2", "5", "10", "25", "50", "100"};
const std::vector<std::string> durations = {"30", "60", "120"};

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
  const std::string report = run_engine(folder, support::swmm_model(gages) + "\n" + block);
  for (std::size_t i = 0; i < stems.size(); ++i) {
    SCOPED_TRACE(stems[i]);
    const std::string table = folder.read(stems[i] + "_hietograma.dat");
    EXPECT_EQ(support::subcatchment_precipitation(report, numbered("S", i + 1)),
              support::table_sum(table, 2));
  }
  // The whole block again with one subcatchment on one gage at a time: the
  // Total Precipitation of the run, three decimals, is that storm's sum.
  for (std::size_t i = 0; i < stems.size(); ++i) {
    SCOPED_TRACE(stems[i]);
    const std::string sum = support::table_sum(folder.read(stems[i] + "_hietograma.dat"), 3);
    EXPECT_EQ(support::total_precipitation(
                  run_engine(folder, support::swmm_model({gages[i]}) + "\n" + block)),
              sum);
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
