// Any 64-bit pattern through the shortest digits and the two texts made of
// them: the digits are those of the standard library's shortest text, and
// the spreadsheet's cell (both marks) and the SWMM value read back by
// std::from_chars to the very bits; the cell keeps within its room.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "grafico/spreadsheet_cell.h"
#include "grafico/swmm_text.h"
#include "numeric/decimal_digits.h"
#include "support/library_digits.h"

namespace {

[[noreturn]] void finding(const char* what, double value, const std::string& detail) {
  std::fprintf(stderr, "finding: %s for %a (bits %016llx): [%s]\n", what, value,
               static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)),
               detail.c_str());
  std::abort();
}

// The text read as a C locale number ('.' for the mark; "NaN" and the
// infinities by name).
bool reads_back(std::string text, double value) {
  std::replace(text.begin(), text.end(), ',', '.');
  if (std::isnan(value)) return text == "NaN";
  if (std::isinf(value)) return text == (value > 0 ? "Infinity" : "-Infinity");
  double read = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
  return error == std::errc() && end == text.data() + text.size() &&
         std::bit_cast<std::uint64_t>(read) == std::bit_cast<std::uint64_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, data, std::min(size, sizeof bits));
  const double value = std::bit_cast<double>(bits);

  const double magnitude = std::fabs(value);
  if (std::isfinite(magnitude) && magnitude != 0) {
    const numeric::RoundedDigits got = numeric::shortest_decimal_digits(magnitude);
    const numeric::RoundedDigits wanted = support::library_shortest(magnitude);
    if (got.significand != wanted.significand || got.exponent != wanted.exponent ||
        got.count != wanted.count) {
      finding("shortest digits differ", value,
              std::to_string(got.significand) + "e" + std::to_string(got.exponent));
    }
  }

  for (char mark : {',', '.'}) {
    // Bytes past the cell's room are set, so that a write there shows.
    char cell[grafico::cell_capacity + 8];
    std::memset(cell, '#', sizeof cell);
    const std::size_t length = grafico::cell_from_value(value, cell, mark);
    if (length > grafico::cell_capacity ||
        std::any_of(cell + grafico::cell_capacity, cell + sizeof cell,
                    [](char c) { return c != '#'; })) {
      finding("cell past its room", value, std::string(cell, sizeof cell));
    }
    const std::string text(cell, length);
    if (text.find(mark == ',' ? '.' : ',') != std::string::npos || !reads_back(text, value))
      finding("cell does not read back", value, text);
  }
  const std::string swmm = grafico::swmm_value_text(value);
  if (swmm.find(',') != std::string::npos || !reads_back(swmm, value))
    finding("SWMM value does not read back", value, swmm);
  return 0;
}
