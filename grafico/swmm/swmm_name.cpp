/*
 * Builds names that SWMM reads as one token, replacing unwanted bytes one for one so the length is
 * kept, and derives a gage's name from its series and step.
 */
#include "grafico/swmm_name.h"

namespace grafico {

namespace {

bool breaks_a_name(char c) {
  // Without the cast, where char is signed, the bytes of accented UTF-8 letters would be negative
  // and count as blanks.
  auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' || byte == 0x7F || c == ';' || c == '"';
}

}  // namespace

std::string plain_swmm_name(std::string_view wanted) {
  if (wanted.empty()) return default_swmm_name;
  std::string name(wanted);
  for (char& c : name) {
    if (breaks_a_name(c)) c = '_';
  }
  if (name.front() == '[') name.front() = '_';
  return name;
}

std::string gage_name(const std::string& series, long long interval_seconds) {
  std::string gage = series + "_";
  if (interval_seconds % 60 == 0) return gage + std::to_string(interval_seconds / 60) + "min";
  return gage + std::to_string(interval_seconds) + "s";
}

}  // namespace grafico
