// pluvo-grafico's results as the page asks for them: by number, a result's
// number its place in this list, and by the name the page gives it.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "grafico/result_names.h"

namespace web {

struct PageResult {
  std::string_view name;
  grafico::Result result;
};

inline constexpr PageResult page_results[] = {
    {"figura", grafico::Result::figure},   {"planilha", grafico::Result::spreadsheet},
    {"swmm", grafico::Result::swmm_block}, {"relatorio", grafico::Result::report},
    {"pasta", grafico::Result::workbook},
};

/// The result of number `number`; the figure for a number not in the list.
inline grafico::Result page_result(int number) {
  const bool listed = number >= 0 && static_cast<std::size_t>(number) < std::size(page_results);
  return listed ? page_results[number].result : grafico::Result::figure;
}

}  // namespace web
