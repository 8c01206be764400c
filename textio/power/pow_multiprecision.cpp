// The multiprecision operations. Each builds its exact result (or, for the
// division, its exact quotient's floor at 64 more bits than it keeps) in a
// scratch integer, then keeps the top 64 * limbs bits: one truncation of
// the exact result, since the floor of a floor by a power of two is the
// floor of the whole. The kept value M * 2^e is at least 2^(P-1) * 2^e and
// loses less than 2^e, so its relative error is below u = 2^(1 - P).
//
// The sum aligns the smaller operand to the larger's last place by a floor
// too; with operands of one sign, floor(floor(b) + a) = floor(a + b) for an
// integer a, so it is again one truncation of the exact sum. With operands
// of opposite signs the aligned floor loses less than the larger operand's
// last place, and the difference needs no further truncation (it is a
// multiple of that place below the larger operand): the error is below
// u * max(|a|, |b|), which the accurate path counts where it subtracts.
#include "textio/detail/pow_multiprecision.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <span>

#include "textio/wide_product.h"

namespace textio::power {

namespace {

using wide::u128;

// Integers of up to 2 * limbs + 2 limbs, on the stack for the usual
// precisions.
class Scratch {
 public:
  explicit Scratch(int size) : size_(static_cast<std::size_t>(size)) {
    if (size_ > local_.size()) heap_.assign(size_, 0);
    std::fill(data(), data() + size_, 0);
  }
  std::uint64_t* data() { return size_ > local_.size() ? heap_.data() : local_.data(); }
  std::span<const std::uint64_t> view() { return {data(), size_}; }

 private:
  std::size_t size_;
  std::array<std::uint64_t, 66> local_;
  std::vector<std::uint64_t> heap_;
};

// floor(integer * 2^-offset) mod 2^64 (binary64_rounding.h's bits_at, here
// where the compiler can inline it into the loops).
inline std::uint64_t limb_at(std::span<const std::uint64_t> integer, int offset) {
  const int limb = offset >= 0 ? offset / 64 : -((63 - offset) / 64);
  const int bit = offset - 64 * limb;
  const auto word = [&](int i) -> std::uint64_t {
    return i >= 0 && static_cast<std::size_t>(i) < integer.size()
               ? integer[static_cast<std::size_t>(i)]
               : 0;
  };
  if (bit == 0) return word(limb);
  return word(limb) >> bit | word(limb + 1) << (64 - bit);
}

// result = the top limbs of integer * 2^exponent (truncated), normalized.
void assign_truncated(std::span<const std::uint64_t> integer, int exponent, bool negative,
                      BigFloat& result) {
  int length = 0;
  for (std::size_t i = integer.size(); i-- > 0;) {
    if (integer[i] != 0) {
      length = 64 * static_cast<int>(i) + (64 - std::countl_zero(integer[i]));
      break;
    }
  }
  if (length == 0) {
    std::fill(result.magnitude.begin(), result.magnitude.end(), 0);
    result.exponent = 0;
    result.negative = false;
    return;
  }
  const int shift = length - result.precision();
  for (int i = 0; i < result.limbs(); ++i) {
    result.magnitude[static_cast<std::size_t>(i)] = limb_at(integer, shift + 64 * i);
  }
  result.exponent = exponent + shift;
  result.negative = negative;
}

// -1, 0 or 1 as |a| <, = or > |b|.
int compare_magnitudes(const BigFloat& a, const BigFloat& b) {
  if (a.is_zero() || b.is_zero()) return (a.is_zero() ? 0 : 1) - (b.is_zero() ? 0 : 1);
  if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
  for (std::size_t i = a.magnitude.size(); i-- > 0;) {
    if (a.magnitude[i] != b.magnitude[i]) return a.magnitude[i] < b.magnitude[i] ? -1 : 1;
  }
  return 0;
}

}  // namespace

BigFloat big_from_integer(int limbs, std::uint64_t value, int exponent, bool negative) {
  BigFloat result(limbs);
  const std::uint64_t integer[1] = {value};
  assign_truncated(integer, exponent, negative, result);
  return result;
}

BigFloat big_with_limbs(const BigFloat& a, int limbs) {
  BigFloat result(limbs);
  assign_truncated(a.magnitude, a.exponent, a.negative, result);
  return result;
}

void big_multiply(const BigFloat& a, const BigFloat& b, BigFloat& product) {
  const auto n = a.magnitude.size();
  Scratch scratch(static_cast<int>(2 * n));
  std::uint64_t* full = scratch.data();
  for (std::size_t i = 0; i < n; ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < n; ++j) {
      // At most (2^64 - 1)^2 + 2 (2^64 - 1) = 2^128 - 1.
      const u128 sum = wide::product(a.magnitude[i], b.magnitude[j]) + full[i + j] + carry;
      full[i + j] = static_cast<std::uint64_t>(sum);
      carry = static_cast<std::uint64_t>(sum >> 64);
    }
    full[i + n] = carry;
  }
  assign_truncated(scratch.view(), a.exponent + b.exponent, a.negative != b.negative, product);
}

void big_multiply(const BigFloat& a, std::uint64_t factor, BigFloat& product) {
  const auto n = a.magnitude.size();
  Scratch scratch(static_cast<int>(n + 1));
  std::uint64_t* full = scratch.data();
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const u128 sum = wide::product(a.magnitude[i], factor) + carry;
    full[i] = static_cast<std::uint64_t>(sum);
    carry = static_cast<std::uint64_t>(sum >> 64);
  }
  full[n] = carry;
  assign_truncated(scratch.view(), a.exponent, a.negative, product);
}

void big_divide(const BigFloat& a, std::uint64_t divisor, BigFloat& quotient) {
  // floor(M * 2^64 / divisor): at least 2^(P-1) for a divisor below 2^64,
  // so keeping its top P bits truncates it once more, no further.
  const auto n = a.magnitude.size();
  Scratch scratch(static_cast<int>(n + 1));
  std::uint64_t* full = scratch.data();
  u128 remainder = 0;
  for (std::size_t i = n + 1; i-- > 0;) {
    const u128 current = remainder << 64 | (i == 0 ? 0 : a.magnitude[i - 1]);
    full[i] = static_cast<std::uint64_t>(current / divisor);
    remainder = current % divisor;
  }
  assign_truncated(scratch.view(), a.exponent - 64, a.negative, quotient);
}

void big_add(const BigFloat& a, const BigFloat& b, BigFloat& sum) {
  const bool a_larger = compare_magnitudes(a, b) >= 0;
  const BigFloat& larger = a_larger ? a : b;
  const BigFloat& smaller = a_larger ? b : a;
  if (smaller.is_zero()) {
    if (&sum != &larger) sum = larger;
    return;
  }
  const auto n = larger.magnitude.size();
  const int alignment = larger.exponent - smaller.exponent;
  Scratch scratch(static_cast<int>(n + 1));
  std::uint64_t* full = scratch.data();
  const bool same_sign = larger.negative == smaller.negative;
  std::uint64_t carry = 0;  // or borrow
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t aligned = limb_at(smaller.magnitude, alignment + 64 * static_cast<int>(i));
    const std::uint64_t limb = larger.magnitude[i];
    if (same_sign) {
      const u128 total = u128{limb} + aligned + carry;
      full[i] = static_cast<std::uint64_t>(total);
      carry = static_cast<std::uint64_t>(total >> 64);
    } else {
      full[i] = limb - aligned - carry;
      carry = (limb < aligned || (limb == aligned && carry != 0)) ? 1 : 0;
    }
  }
  full[n] = same_sign ? carry : 0;
  assign_truncated(scratch.view(), larger.exponent, larger.negative, sum);
}

double big_estimate(const BigFloat& a) {
  if (a.is_zero()) return 0.0;
  const double top =
      std::ldexp(static_cast<double>(a.magnitude.back()), a.exponent + 64 * (a.limbs() - 1));
  return a.negative ? -top : top;
}

}  // namespace textio::power
