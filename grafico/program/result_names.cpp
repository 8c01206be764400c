/*
 * Ties each result to the ending of its file, lists the results a run asks for, and works out from
 * the longest of their endings how much room is left for the output name.
 */
#include "grafico/result_names.h"

namespace grafico {

std::string_view result_ending(Result result) {
  switch (result) {
    case Result::figure: return ".svg";
    case Result::spreadsheet: return ".csv";
    case Result::workbook: return ".xlsx";
    case Result::swmm_block: return "_swmm.txt";
    case Result::report: return ".html";
  }
  // Reached only by a value that is none of the cases above.
  return "";
}

std::vector<Result> results_asked(const Options& options) {
  std::vector<Result> asked;
  if (options.figure) asked.push_back(Result::figure);
  if (options.spreadsheet) asked.push_back(Result::spreadsheet);
  if (options.workbook) asked.push_back(Result::workbook);
  if (options.report) asked.push_back(Result::report);
  if (options.swmm) asked.push_back(Result::swmm_block);
  return asked;
}

// An empty name passes too.
bool plain_file_name(std::string_view name) {
  return name.find_first_of("/\\:") == std::string_view::npos;
}

std::string_view longest_ending(std::span<const Result> results) {
  std::string_view longest;
  for (Result result : results) {
    if (result_ending(result).size() > longest.size()) longest = result_ending(result);
  }
  return longest;
}

// With the SWMM block asked for, "_swmm.txt" takes 9 characters from the limit; with no results,
// nothing is taken.
std::size_t longest_output_name(std::span<const Result> results) {
  return longest_file_name - longest_ending(results).size();
}

}  // namespace grafico
