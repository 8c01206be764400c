// Exact comparisons in big integers of fixed size.
#include "numeric/detail/exact_compare.h"

#include <algorithm>
#include <bit>

namespace numeric::exact {

namespace {

// The largest number the comparisons build, in bits. The text's side is its
// compared digits, under 3.33 bits each. The midpoint's side is the
// midpoint (below 2^55) times 5 to the power of the places from the
// midpoint's unit down to the last compared digit, at most the compared
// digits and the 324 places above them of the smallest subnormal's, under
// 2.33 bits each; then shifted by at most 64 bits, the midpoint's unit
// against the scale of the digits. at_least's are smaller (|p| <= 400).
constexpr int largest_bits = 55 + (compared_digits + 324) * 233 / 100 + 1 + 64;
static_assert(compared_digits * 333 / 100 + 1 <= largest_bits);

// An unsigned integer of at most largest_bits bits, 32-bit limbs, least
// significant first.
class BigInteger {
 public:
  explicit BigInteger(std::uint64_t value) {
    limbs_[0] = static_cast<std::uint32_t>(value);
    limbs_[1] = static_cast<std::uint32_t>(value >> 32);
    size_ = limbs_[1] != 0 ? 2 : limbs_[0] != 0 ? 1 : 0;
  }

  // this = this * factor + addend.
  void multiply_add(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
  }

  void multiply_by_power_of_five(int n) {
    for (; n >= 13; n -= 13) multiply_add(1220703125, 0);  // 5^13 < 2^32
    if (n > 0) multiply_add(static_cast<std::uint32_t>(powers_of_five.value[n]), 0);
  }

  void shift_left(int bits) {
    if (size_ == 0 || bits == 0) return;
    const int limbs = bits / 32;
    const int rest = bits % 32;
    if (rest != 0) {
      limbs_[size_] = 0;
      for (int i = size_; i > 0; --i) limbs_[i] = limbs_[i] << rest | limbs_[i - 1] >> (32 - rest);
      limbs_[0] <<= rest;
      if (limbs_[size_] != 0) ++size_;
    }
    if (limbs != 0) {
      for (int i = size_ - 1; i >= 0; --i) limbs_[i + limbs] = limbs_[i];
      std::fill(limbs_, limbs_ + limbs, 0u);
      size_ += limbs;
    }
  }

  friend int compare(const BigInteger& a, const BigInteger& b) {
    if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
    for (int i = a.size_ - 1; i >= 0; --i) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  static constexpr int capacity = largest_bits / 32 + 1;
  std::uint32_t limbs_[capacity + 1];
  int size_;
};

// The sign of a * 2^e * 10^p - b * 5^0: both sides brought to integers, the
// powers of ten split into fives and twos.
int compare_scaled(BigInteger a, std::int64_t e, std::int64_t p, BigInteger b) {
  if (p > 0) a.multiply_by_power_of_five(static_cast<int>(p));
  else b.multiply_by_power_of_five(static_cast<int>(-p));
  const std::int64_t twos = e + p;
  if (twos > 0) a.shift_left(static_cast<int>(twos));
  else b.shift_left(static_cast<int>(-twos));
  return compare(a, b);
}

}  // namespace

bool at_least(std::uint64_t c, int e, int p, std::uint64_t u) {
  return compare_scaled(BigInteger(c), e, p, BigInteger(u)) >= 0;
}

int compare_with_binary(const char* first, const char* last, std::int64_t exponent, bool more,
                        std::uint64_t mid, int mid_exponent) {
  const char* c = first;
  while (c != last && (*c == '0' || *c == '.')) ++c;
  if (c == last) return -1;  // D = 0 (and `more` is never set without a digit)
  // The leading digits in chunks of up to nine; every digit character after
  // them raises the exponent of what was taken by one.
  BigInteger digits(0);
  int taken = 0;
  std::uint32_t chunk = 0;
  std::uint32_t chunk_scale = 1;  // 10^(digits in the chunk)
  for (; c != last && taken < compared_digits; ++c) {
    if (*c == '.') continue;
    chunk = chunk * 10 + static_cast<std::uint32_t>(*c - '0');
    chunk_scale *= 10;
    ++taken;
    if (chunk_scale == 1000000000) {
      digits.multiply_add(chunk_scale, chunk);
      chunk = 0;
      chunk_scale = 1;
    }
  }
  if (chunk_scale != 1) digits.multiply_add(chunk_scale, chunk);
  for (; c != last; ++c) {
    if (*c == '.') continue;
    ++exponent;
    more = more || *c != '0';
  }
  // D = digits * 10^exponent against mid * 2^mid_exponent.
  const int sign = compare_scaled(digits, -mid_exponent, exponent, BigInteger(mid));
  return sign == 0 && more ? 1 : sign;
}

}  // namespace numeric::exact
