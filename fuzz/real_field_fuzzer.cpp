// Any 64-bit pattern as a real item: its field is exactly the 25 characters
// an independent conversion gives, and a result-file row holding the value
// and its negation reads back to the same bits (a NaN to a NaN).
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "byte_source.h"
#include "captured_report.h"
#include "support/oracle_field.h"
#include "textio/list_reader.h"
#include "textio/real_field.h"

namespace {

[[noreturn]] void finding(const char* what, double value, const std::string& detail) {
  std::fprintf(stderr, "finding: %s for %a (bits %016llx): [%s]\n", what, value,
               static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)),
               detail.c_str());
  std::abort();
}

std::string field(double value) {
  char text[textio::real_field_width];
  textio::write_real(value, text);
  return std::string(text, sizeof text);
}

bool same_value(double read, double written) {
  if (std::isnan(written)) return std::isnan(read);
  return std::bit_cast<std::uint64_t>(read) == std::bit_cast<std::uint64_t>(written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, data, std::min(size, sizeof bits));
  const double value = std::bit_cast<double>(bits);
  const double negated = std::bit_cast<double>(bits ^ 0x8000000000000000);

  const std::string text = field(value);
  if (text != oracle::real_field(value)) finding("field differs", value, text);

  // A result-file row: blank, field, blank, field, CR LF.
  const std::string row = " " + text + " " + field(negated) + "\r\n";
  if (row.size() != 54) finding("row is not 54 bytes", value, row);
  support::ByteSource source(reinterpret_cast<const std::uint8_t*>(row.data()), row.size(), 80);
  textio::ListReader reader(source, 11, "pluvo.dat");
  double first = 0;
  double second = 0;
  try {
    reader.begin_read(117);
    reader.read_real(first);
    reader.read_real(second);
    reader.end_read();
  } catch (const fuzz::CapturedReport& report) {
    finding("row does not read back", value, report.message);
  }
  if (!same_value(first, value)) finding("value reads back otherwise", value, text);
  if (!same_value(second, negated)) finding("negation reads back otherwise", negated, row);
  return 0;
}
