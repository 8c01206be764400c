// The program's reading of one answer's line alone, by the program's own list
// reader on standard input: the page warns of a line the program would read
// otherwise than it looks.
#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "driver/dialogue.h"
#include "json_text.h"
#include "textio/console_input.h"
#include "textio/list_reader.h"
#include "textio/units.h"

/// One answer's line alone on standard input, followed by a line with a
/// slash: the values a read of `items` + 1 reals takes from it, null for an
/// item the line leaves as it was (a null value, a slash, nothing). A line
/// that is `items` values and nothing more gives them and a last null. A
/// failed read ends the instance with the program's report.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pluvo_ler_linha(int items) {
  // A value no read can give: a NaN with a payload of its own.
  const std::uint64_t untouched_bits = 0x7ff4'7a6c'0000'0001;
  double values[8];
  const int count = items + 1 < 8 ? items + 1 : 8;
  for (int i = 0; i < count; ++i) std::memcpy(&values[i], &untouched_bits, sizeof(double));
  textio::StandardInput standard_input;
  textio::ListReader reader(standard_input, textio::console_input_unit, textio::console_input_name);
  // The line the page reads alone is the coefficients': a failure names
  // their statement, as the console does.
  reader.begin_read(driver::coefficients_statement);
  for (int i = 0; i < count; ++i) reader.read_real(values[i]);
  reader.end_read();
  std::string json = "{\"valores\":[";
  for (int i = 0; i < count; ++i) {
    if (i > 0) json += ',';
    std::uint64_t bits;
    std::memcpy(&bits, &values[i], sizeof bits);
    if (bits == untouched_bits) json += "null";
    else web::append_number(json, values[i]);
  }
  json += "]}";
  return web::hand_over(std::move(json));
}
