#include "grafico/spreadsheet_cell.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "numeric/decimal_digits.h"

namespace grafico {

namespace {

__extension__ typedef unsigned __int128 u128;

// The terminating null is not copied: callers go by the returned length.
std::size_t copy(const char* text, char* out) {
  std::size_t length = std::strlen(text);
  std::memcpy(out, text, length);
  return length;
}

// The 17 digits as one 128-bit word of the first sixteen (the first digit
// in the lowest byte, as memory holds them on a little-endian processor, the
// only kind the program is built for) and the seventeenth.
class Digits {
 public:
  explicit Digits(numeric::SignificandText text)
      : head_(u128{text.first_eight} | u128{text.next_eight} << 64),
        last_(static_cast<unsigned char>(text.last)) {}

  char first() const { return static_cast<char>(head_ & 0xFF); }

  // Sixteen digits from the `from`-th (0 to 16), zeros past the seventeenth.
  u128 sixteen_from(int from) const {
    if (from == 0) return head_;
    return head_ >> (8 * from) | u128{last_} << (8 * (16 - from));
  }

  void store_sixteen_from(int from, char* out) const {
    const u128 sixteen = sixteen_from(from);
    std::memcpy(out, &sixteen, 16);
  }

  void store_eight_from(int from, char* out) const {
    const auto eight = static_cast<std::uint64_t>(sixteen_from(from));
    std::memcpy(out, &eight, 8);
  }

  void store_all(char* out) const {
    store_sixteen_from(0, out);
    out[16] = static_cast<char>(last_);
  }

 private:
  u128 head_;
  unsigned char last_;
};

static_assert(std::endian::native == std::endian::little);

}  // namespace

std::size_t cell_from_value(double value, char* out, char decimal_mark) {
  if (std::isnan(value)) return copy("NaN", out);
  if (std::isinf(value)) return copy(value > 0 ? "Infinity" : "-Infinity", out);
  char* at = out;
  if (std::signbit(value)) *at++ = '-';
  if (value == 0) {
    *at++ = '0';
    return static_cast<std::size_t>(at - out);
  }

  numeric::RoundedDigits shortest = numeric::shortest_decimal_digits(std::fabs(value));
  const int count = shortest.count;
  const int exponent = shortest.exponent;
  // The 17 digits with zeros after them, kept in registers: every piece
  // below is stored whole, past its end too, within the cell's room (at most
  // 29 bytes are written), and nothing stored is read back.
  const Digits digits(numeric::significand_text(shortest));
  if (exponent >= plain_from_exponent && exponent <= plain_to_exponent) {
    if (exponent < 0) {
      // 0, the zeros after the comma, the digits.
      *at++ = '0';
      *at++ = decimal_mark;
      std::memcpy(at, "0000000000000000", 16);
      at += -1 - exponent;
      digits.store_all(at);
      return static_cast<std::size_t>(at + count - out);
    }
    // The integer digits (1 to 15), the digits' zeros after them where they
    // end first, then the comma and the rest: at most 16 digits, at most 8
    // after 9 integer ones.
    const int integer = exponent + 1;
    digits.store_sixteen_from(0, at);
    if (count <= integer) return static_cast<std::size_t>(at + integer - out);
    at[integer] = decimal_mark;
    if (integer <= 8) {
      digits.store_sixteen_from(integer, at + integer + 1);
    } else {
      digits.store_eight_from(integer, at + integer + 1);
    }
    return static_cast<std::size_t>(at + count + 1 - out);
  }

  *at++ = digits.first();
  if (count > 1) {
    *at++ = decimal_mark;
    digits.store_sixteen_from(1, at);
    at += count - 1;
  }
  *at++ = 'E';
  *at++ = exponent < 0 ? '-' : '+';
  int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude >= 100) *at++ = static_cast<char>('0' + magnitude / 100);
  *at++ = static_cast<char>('0' + magnitude / 10 % 10);
  *at++ = static_cast<char>('0' + magnitude % 10);
  return static_cast<std::size_t>(at - out);
}

std::string cell_text(double value, char decimal_mark) {
  char cell[cell_capacity];
  return std::string(cell, cell_from_value(value, cell, decimal_mark));
}

}  // namespace grafico
