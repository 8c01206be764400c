// The field is read as four 64-bit words, little-endian, so that the first
// character is the lowest byte. Classes of characters become bit masks, one bit a character (bit i
// for character i); the text's bounds and runs of digits are then counted
// with bit scans, and eight digits become one number by three multiplies.
#include "grafico/plain_field.h"

#include <array>
#include <bit>
#include <cstring>

namespace grafico {

namespace {

constexpr unsigned width = 25;
constexpr std::uint64_t ones = 0x0101010101010101;
constexpr std::uint64_t lows = 0x7F7F7F7F7F7F7F7F;

// 10^0 to 10^19, the scales of up to 19 digits.
constexpr auto powers_of_ten = [] {
  std::array<std::uint64_t, 20> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

static_assert(std::endian::native == std::endian::little,
              "the field's words are read with the first character lowest");

// 0x80 in exactly the bytes of `x` that are zero (no carry crosses a byte).
std::uint64_t zero_bytes(std::uint64_t x) { return ~(((x & lows) + lows) | x | lows); }

// The high bit of each byte gathered into 8 bits, byte i to bit i.
unsigned gather(std::uint64_t high_bits) {
  return static_cast<unsigned>(((high_bits >> 7) * 0x0102040810204080) >> 56);
}

// 0x80 in the bytes that hold '0' to '9': a high nibble of 3 and a low
// nibble that does not pass 15 when 6 is added to it.
std::uint64_t digit_bytes(std::uint64_t w) {
  std::uint64_t off = ((w & 0xF0F0F0F0F0F0F0F0) ^ (ones * 0x30)) |
                      (((w & 0x0F0F0F0F0F0F0F0F) + ones * 0x06) & 0xF0F0F0F0F0F0F0F0);
  return zero_bytes(off);
}

// Eight digits, the first in the lowest byte, each already less its '0'.
std::uint64_t eight_digits(std::uint64_t w) {
  w = (w * 10 + (w >> 8)) & 0x00FF00FF00FF00FF;
  w = (w * 100 + (w >> 16)) & 0x0000FFFF0000FFFF;
  return (w * 10000 + (w >> 32)) & 0xFFFFFFFF;
}

std::uint64_t word_at(const char* bytes) {
  std::uint64_t w = 0;
  std::memcpy(&w, bytes, sizeof w);
  return w;
}

// The field as four words, the last its 25th character and seven blanks,
// read from the field's own bytes alone and held in registers (a copy into
// a padded buffer costs more in stalled loads than the scan itself).
struct FieldWords {
  std::uint64_t word[4];

  explicit FieldWords(const char* field)
      : word{word_at(field), word_at(field + 8), word_at(field + 16),
             (word_at(field + 17) >> 56) | (ones * ' ' << 8)} {}

  // The eight characters from `at` (at most 31) on, blanks past the field.
  std::uint64_t eight_from(unsigned at) const {
    unsigned shift = 8 * (at % 8);
    std::uint64_t low = at / 8 > 3 ? ones * ' ' : word[at / 8];
    std::uint64_t high = at / 8 + 1 > 3 ? ones * ' ' : word[at / 8 + 1];
    return (low >> shift) | (high << (63 - shift) << 1);
  }

  char at(unsigned place) const {
    return place >= width ? ' ' : static_cast<char>(word[place / 8] >> (8 * (place % 8)));
  }
};

// The bytes of `w` from byte `count` (0 to 8) on cleared.
std::uint64_t first_bytes(std::uint64_t w, unsigned count) {
  return count >= 8 ? w : w & ((std::uint64_t{1} << (8 * count)) - 1);
}

// Up to 8 digits, the first in the lowest byte, each already less its '0'.
std::uint64_t digits_of(std::uint64_t w, unsigned count) {
  // Moved to the top of the word, zeros (leading) below them.
  return eight_digits(first_bytes(w, count) << (8 * (8 - count) % 64));
}

// The number of `count` digits (at most 19) from `at`, leaving out the
// character at `skip` (the point; past them when there is none). No branch
// depends on the counts: the three groups of eight are always made.
std::uint64_t mantissa_value(const FieldWords& words, unsigned at, unsigned skip, unsigned count) {
  std::uint64_t value = 0;
  for (unsigned group = 0; group < 3; ++group) {
    unsigned from = at + 8 * group;
    // Where the group's bytes reach the point, the next ones move down.
    unsigned before = skip <= from ? 0 : skip - from > 8 ? 8 : skip - from;
    std::uint64_t kept = first_bytes(~std::uint64_t{0}, before);
    std::uint64_t w = (words.eight_from(from) & kept) | (words.eight_from(from + 1) & ~kept);
    unsigned in_group = count <= 8 * group ? 0 : count - 8 * group > 8 ? 8 : count - 8 * group;
    value = value * powers_of_ten[in_group] + digits_of(w - ones * '0', in_group);
  }
  return value;
}

// The length of the run of set bits of `mask` from bit `from` on.
unsigned run_from(std::uint32_t mask, unsigned from) {
  return static_cast<unsigned>(std::countr_one(mask >> from));
}

}  // namespace

bool scan_plain_field(const char* field, PlainField& plain) {
  const FieldWords words(field);
  std::uint32_t blank = 0;
  std::uint32_t digit = 0;
  for (unsigned i = 0; i < 4; ++i) {
    std::uint64_t w = words.word[i];
    blank |= static_cast<std::uint32_t>(gather(zero_bytes(w ^ (ones * ' ')))) << (8 * i);
    digit |= static_cast<std::uint32_t>(gather(digit_bytes(w))) << (8 * i);
  }
  // One text between blanks: no character that is not a blank after it.
  const std::uint32_t filled = ~blank;
  if (filled == 0) return false;
  const auto first = static_cast<unsigned>(std::countr_zero(filled));
  const unsigned last = first + run_from(filled, first);
  if (last > width || (filled >> last) != 0) return false;

  unsigned at = first;
  const bool negative = words.at(at) == '-';
  if (negative) ++at;
  const unsigned integer_at = at;
  const unsigned integer_digits = run_from(digit, at);
  if (integer_digits == 0) return false;
  at += integer_digits;
  unsigned fraction_digits = 0;
  if (words.at(at) == '.') {
    ++at;
    fraction_digits = run_from(digit, at);
    at += fraction_digits;
  }
  if (integer_digits + fraction_digits > 19) return false;
  int written = 0;
  if (at != last) {
    if (words.at(at) != 'E' && words.at(at) != 'e') return false;
    ++at;
    const bool negative_exponent = words.at(at) == '-';
    if (words.at(at) == '-' || words.at(at) == '+') ++at;
    const unsigned exponent_digits = run_from(digit, at);
    if (exponent_digits == 0 || exponent_digits > 3 || at + exponent_digits != last) return false;
    written = static_cast<int>(digits_of(words.eight_from(at) - ones * '0', exponent_digits));
    if (negative_exponent) written = -written;
  }
  plain.significand = mantissa_value(words, integer_at, integer_at + integer_digits,
                                     integer_digits + fraction_digits);
  plain.exponent = written - static_cast<int>(fraction_digits);
  plain.negative = negative;
  plain.first = first;
  plain.last = last;
  return true;
}

}  // namespace grafico
