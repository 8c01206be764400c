#include "grafico/result_names.h"

namespace grafico {

namespace {
constexpr Result every_result[] = {Result::figure, Result::spreadsheet, Result::swmm_block,
                                   Result::report};
}  // namespace

std::string_view result_ending(Result result) {
  switch (result) {
    case Result::figure: return ".svg";
    case Result::spreadsheet: return ".csv";
    case Result::swmm_block: return "_swmm.txt";
    case Result::report: return ".html";
  }
  return "";
}

std::string_view longest_result_ending() {
  std::string_view longest;
  for (Result result : every_result) {
    if (result_ending(result).size() > longest.size()) longest = result_ending(result);
  }
  return longest;
}

std::size_t longest_output_name() { return longest_file_name - longest_result_ending().size(); }

}  // namespace grafico
