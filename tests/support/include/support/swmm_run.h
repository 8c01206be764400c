// What the tests that run a SWMM block in the engine share: a small model
// with one subcatchment on each gage (all impervious, LPS, one-minute steps,
// a day and six hours long), and the figures they read from its report and
// from a table.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "support/words.h"

namespace support {

/// "S1", "T25": built by appending, which GCC 12 does not take for an
/// overlapping copy as it does `"S" + std::to_string(n)`.
inline std::string numbered(const char* prefix, std::size_t number) {
  std::string text(prefix);
  text += std::to_string(number);
  return text;
}

/// A model with one subcatchment per gage, S1, S2...; the report lists each
/// subcatchment's rain and runoff minute by minute. A block goes after it.
inline std::string swmm_model(const std::vector<std::string>& gages) {
  std::string text =
      "[TITLE]\n"
      "pluvo --swmm\n"
      "\n"
      "[OPTIONS]\n"
      "FLOW_UNITS LPS\n"
      "INFILTRATION HORTON\n"
      "FLOW_ROUTING STEADY\n"
      "START_DATE 01/01/2024\n"
      "START_TIME 00:00\n"
      "END_DATE 01/02/2024\n"
      "END_TIME 06:00\n"
      "WET_STEP 00:01:00\n"
      "DRY_STEP 00:01:00\n"
      "ROUTING_STEP 0:01:00\n"
      "REPORT_STEP 00:01:00\n"
      "\n"
      "[REPORT]\n"
      "SUBCATCHMENTS ALL\n"
      "\n"
      "[SUBCATCHMENTS]\n";
  for (std::size_t i = 0; i < gages.size(); ++i) {
    text += numbered("S", i + 1) + " " + gages[i] + " OUT1 1 100 100 1 0\n";
  }
  text += "\n[SUBAREAS]\n";
  for (std::size_t i = 0; i < gages.size(); ++i) {
    text += numbered("S", i + 1) + " 0.012 0.1 0 0 100 OUTLET\n";
  }
  return text + "\n[OUTFALLS]\nOUT1 0 FREE NO\n";
}

/// The line of `text` that starts with `start`, to its end; empty when none.
inline std::string line_from(const std::string& text, const std::string& start) {
  std::size_t at = text.find(start);
  if (at == std::string::npos) return "";
  return text.substr(at, text.find('\n', at + 1) - at);
}

/// "Total Precipitation ......  0.086  86.352": the depth, mm, as printed.
inline std::string total_precipitation(const std::string& report) {
  std::vector<std::string> words = words_of(line_from(report, "Total Precipitation"));
  return words.empty() ? "" : words.back();
}

/// A subcatchment's line of the Runoff Summary: its total rain, mm, to the
/// two decimals printed there.
inline std::string subcatchment_precipitation(const std::string& report, const std::string& name) {
  std::size_t summary = report.find("Subcatchment Runoff Summary");
  if (summary == std::string::npos) return "";
  std::vector<std::string> words = words_of(line_from(report.substr(summary), "\n  " + name + " "));
  return words.size() > 1 ? words[1] : "";
}

/// The sum of a result table's depths, read from its 54-byte records in
/// order, at the decimals SWMM prints.
inline std::string table_sum(const std::string& table, int decimals) {
  double sum = 0;
  for (std::size_t at = 0; at + 54 <= table.size(); at += 54) {
    std::vector<std::string> fields = words_of(table.substr(at, 52));
    double depth = 0;
    std::from_chars(fields.at(1).data(), fields.at(1).data() + fields.at(1).size(), depth);
    sum += depth;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, sum);
  return text;
}

}  // namespace support
