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
#include "textio/list_reader.h"
#include "textio/real_field.h"

namespace {

[[noreturn]] void finding(const char* what, double value, const std::string& detail) {
  std::fprintf(stderr, "finding: %s for %a (bits %016llx): [%s]\n", what, value,
               static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)),
               detail.c_str());
  std::abort();
}

std::string right_justified(const std::string& text, std::size_t width) {
  return std::string(width - text.size(), ' ') + text;
}

// The field from the C library's correctly rounded formatted output.
std::string expected_field(double value) {
  if (std::isnan(value)) return right_justified("NaN", 25);
  if (std::isinf(value)) return right_justified(value > 0 ? "Infinity" : "-Infinity", 25);
  const double magnitude = std::fabs(value);
  const char* sign = std::signbit(value) ? "-" : "";
  char text[64];
  if (magnitude == 0 || (magnitude >= 0.1 && magnitude < 1e17)) {
    int digits = 0;
    while (digits < 17 && magnitude >= std::pow(10.0, digits)) ++digits;
    const int fraction = magnitude == 0 ? 16 : 17 - digits;
    std::snprintf(text, sizeof text, "%s%.*f%s", sign, fraction, magnitude,
                  fraction == 0 ? "." : "");
    return right_justified(text, 20) + "     ";
  }
  char mantissa[40];
  std::snprintf(mantissa, sizeof mantissa, "%.16e", magnitude);
  char* mark = std::strchr(mantissa, 'e');
  const int exponent = std::atoi(mark + 1);
  *mark = '\0';
  std::snprintf(text, sizeof text, "%s%sE%c%03d", sign, mantissa, exponent < 0 ? '-' : '+',
                std::abs(exponent));
  return right_justified(text, 25);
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
  if (text != expected_field(value)) finding("field differs", value, text);

  // A result-file row: blank, field, blank, field, CR LF.
  const std::string row = " " + text + " " + field(negated) + "\r\n";
  if (row.size() != 54) finding("row is not 54 bytes", value, row);
  fuzz::ByteSource source(reinterpret_cast<const std::uint8_t*>(row.data()), row.size(), 80);
  textio::ListReader reader(source, 11, "pluvo.dat");
  double first = 0;
  double second = 0;
  try {
    reader.st_read(117);
    reader.transfer_real(first);
    reader.transfer_real(second);
    reader.st_read_done();
  } catch (const fuzz::CapturedReport& report) {
    finding("row does not read back", value, report.message);
  }
  if (!same_value(first, value)) finding("value reads back otherwise", value, text);
  if (!same_value(second, negated)) finding("negation reads back otherwise", negated, row);
  return 0;
}
