// The common form of a 25-character field, scanned eight characters at a
// time: blanks, an optional minus, digits, optionally a point and more
// digits, optionally an exponent, blanks. What pluvo writes, fixed or
// exponent form, is of this form; any other field is left to the general
// reading of the record parser.
#pragma once

#include <cstdint>

namespace grafico {

/// A field of the common form as a decimal: its value is ±significand *
/// 10^exponent, its number text the characters [first, last).
struct PlainField {
  std::uint64_t significand = 0;
  int exponent = 0;
  bool negative = false;
  unsigned first = 0;
  unsigned last = 0;
};

/// Scans the 25 characters at `field`: true with `plain` set when they are
/// blanks, "-"?, 1 or more digits, ("." digits*)?, ([eE] [+-]? 1 to 3
/// digits)?, blanks, and the mantissa holds at most 19 digits (so that its
/// digits, leading zeros and all, are the significand); false for any other
/// field, leaving `plain` unspecified.
bool scan_plain_field(const char* field, PlainField& plain);

}  // namespace grafico
