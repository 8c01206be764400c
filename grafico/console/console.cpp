// A name or a field of an input file is text someone else wrote: quoted raw,
// an escape sequence in it would retitle the terminal or erase the line that
// reports it. Bytes are escaped as `ls -b` and Git's quoted paths do.
#include "grafico/console.h"

#include <cstddef>
#include <string>

#include "platform/platform.h"
#include "platform/utf8.h"

namespace grafico {

namespace {

void put_escape(std::string& out, unsigned char byte) {
  constexpr char hex[] = "0123456789abcdef";
  out += "\\x";
  out += hex[byte >> 4];
  out += hex[byte & 0xFu];
}

}  // namespace

void prepare_console() {
  platform::show_utf8_on_console();
  platform::ignore_write_failure_signals();
}

int write_text(int descriptor, std::string_view text) {
  return platform::write_all(descriptor, reinterpret_cast<const unsigned char*>(text.data()),
                             text.size());
}

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80u) {
      if (byte < 0x20u || byte == 0x7Fu) {
        put_escape(out, byte);
      } else {
        out += static_cast<char>(byte);
      }
      ++at;
      continue;
    }
    std::size_t length = platform::utf8_sequence_at(text, at).length;
    // The C1 controls, U+0080 to U+009F, are C2 80 to C2 9F.
    bool c1 = length == 2 && byte == 0xC2u && static_cast<unsigned char>(text[at + 1]) < 0xA0u;
    if (length == 0 || c1) {
      std::size_t shown = c1 ? 2 : 1;
      for (std::size_t i = 0; i < shown; ++i) {
        put_escape(out, static_cast<unsigned char>(text[at + i]));
      }
      at += shown;
      continue;
    }
    out.append(text, at, length);
    at += length;
  }
  return out;
}

std::string in_quotes(std::string_view text) {
  std::string quoted(1, '\'');
  quoted += escaped(text);
  quoted += '\'';
  return quoted;
}

namespace {
const char* program_name = "pluvo-grafico";
}  // namespace

void set_program_name(const char* name) { program_name = name; }

void tell_problem(std::string_view problem) {
  std::string text;
  for (std::size_t start = 0; start <= problem.size();) {
    std::size_t end = problem.find('\n', start);
    if (end == std::string_view::npos) end = problem.size();
    text += program_name;
    text += ": ";
    text.append(problem.substr(start, end - start));
    text += '\n';
    start = end + 1;
  }
  // A message that cannot be shown is lost; the status still tells.
  write_text(platform::stderr_descriptor, text);
}

}  // namespace grafico
