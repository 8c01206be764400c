// pluvo-grafico's results as the page asks for them: by number, a result's
// number its place in this list, and by the name the page gives it. The PNG
// is the browser's drawing of the figure: asked for, pluvo-grafico writes the
// figure, and the PNG's file takes the results' name with its own ending.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "grafico/result_names.h"

namespace web {

struct PageResult {
  std::string_view name;
  grafico::Result result;
  // The ending of a file the page makes of the result itself; empty for the
  // program's own file.
  std::string_view page_ending = {};
};

inline constexpr PageResult page_results[] = {
    {"figura", grafico::Result::figure},   {"planilha", grafico::Result::spreadsheet},
    {"swmm", grafico::Result::swmm_block}, {"relatorio", grafico::Result::report},
    {"pasta", grafico::Result::workbook},  {"png", grafico::Result::figure, ".png"},
};

/// The entry of number `number`; the figure's for a number not in the list.
inline const PageResult& page_entry(int number) {
  const bool listed = number >= 0 && static_cast<std::size_t>(number) < std::size(page_results);
  return page_results[listed ? number : 0];
}

/// The result of number `number`; the figure for a number not in the list.
inline grafico::Result page_result(int number) { return page_entry(number).result; }

}  // namespace web
