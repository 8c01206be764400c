// Any bytes as result-file fields, 25 at a time (the last piece padded with
// blanks): the quick reading of a field and the general one give the same
// answer, the same value to the bit and the same number text.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "grafico/record_parser.h"

namespace {

[[noreturn]] void finding(const char* what, const std::string& field) {
  std::fprintf(stderr, "finding: %s for the field [%s]\n", what, field.c_str());
  std::abort();
}

bool same_value(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void check_field(const std::string& field) {
  double quick = 0;
  double general = 0;
  std::string_view quick_text;
  std::string_view general_text;
  bool quick_read = grafico::parse_field(field, quick, &quick_text);
  bool general_read = grafico::parse_field_general(field, general, &general_text);
  if (quick_read != general_read) finding("one reading takes it, the other not", field);
  if (!quick_read) return;
  if (!same_value(quick, general)) finding("the values differ", field);
  if (quick_text != general_text) finding("the number texts differ", field);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t width = grafico::field_width;
  for (std::size_t at = 0; at < size || at == 0; at += width) {
    std::string field(reinterpret_cast<const char*>(data) + at, std::min(width, size - at));
    field.resize(width, ' ');
    check_field(field);
  }
  return 0;
}
