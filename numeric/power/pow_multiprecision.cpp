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
#include "numeric/detail/pow_multiprecision.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <span>

#include "numeric/wide_product.h"

namespace numeric::power {

namespace {

using wide::u128;

// An integer of up to 2 * limbs limbs, on the stack for the usual
// precisions; its limbs start undefined, but for a product's.
class Scratch {
 public:
  explicit Scratch(std::size_t size)
      : size_(size),
        heap_(size > local_.size() ? new std::uint64_t[size] : nullptr),
        data_(heap_ ? heap_.get() : local_.data()) {}
  std::uint64_t* data() { return data_; }
  std::span<const std::uint64_t> view() const { return {data_, size_}; }

 private:
  std::size_t size_;
  std::array<std::uint64_t, 66> local_;
  std::unique_ptr<std::uint64_t[]> heap_;
  std::uint64_t* data_;
};

// The limbs of floor(integer * 2^-offset), offset = 64 * first + bit with
// 0 <= bit < 64, one after another (binary64_rounding.h's bits_at, here
// where the compiler can inline it into the loops).
class ShiftedLimbs {
 public:
  ShiftedLimbs(std::span<const std::uint64_t> integer, int offset)
      : integer_(integer),
        first_(offset >= 0 ? offset / 64 : -((63 - offset) / 64)),
        bit_(offset - 64 * first_) {}

  std::uint64_t operator[](int i) const {
    const int index = first_ + i;
    if (bit_ == 0) return word(index);
    return word(index) >> bit_ | word(index + 1) << (64 - bit_);
  }

 private:
  std::uint64_t word(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < integer_.size()
               ? integer_[static_cast<std::size_t>(i)]
               : 0;
  }

  std::span<const std::uint64_t> integer_;
  int first_;
  int bit_;
};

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
  if (shift < 0) {
    const ShiftedLimbs kept(integer, shift);
    for (int i = 0; i < result.limbs(); ++i) {
      result.magnitude[static_cast<std::size_t>(i)] = kept[i];
    }
  } else {
    // The usual case (a product, a quotient, a sum): every limb read is
    // one of integer's, but the one above the top.
    const auto first = static_cast<std::size_t>(shift / 64);
    const int bit = shift % 64;
    const std::size_t n = result.magnitude.size();
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t low = integer[first + i];
      const std::uint64_t high = first + i + 1 < integer.size() ? integer[first + i + 1] : 0;
      result.magnitude[i] = bit == 0 ? low : low >> bit | high << (64 - bit);
    }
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
  Scratch scratch(2 * n);
  std::uint64_t* full = scratch.data();
  std::fill(full, full + n, 0);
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
  Scratch scratch(n + 1);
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
  Scratch scratch(n + 1);
  std::uint64_t* full = scratch.data();
  if (divisor >> 32 == 0) {
    // Half a limb at a time, in the processor's own 64-bit division.
    std::uint64_t remainder = 0;
    for (std::size_t i = n + 1; i-- > 0;) {
      const std::uint64_t limb = i == 0 ? 0 : a.magnitude[i - 1];
      const std::uint64_t high = remainder << 32 | limb >> 32;
      remainder = high % divisor;
      const std::uint64_t low = remainder << 32 | (limb & 0xFFFFFFFF);
      remainder = low % divisor;
      full[i] = (high / divisor) << 32 | low / divisor;
    }
  } else {
    u128 remainder = 0;
    for (std::size_t i = n + 1; i-- > 0;) {
      const u128 current = remainder << 64 | (i == 0 ? 0 : a.magnitude[i - 1]);
      const u128 digit = current / divisor;
      full[i] = static_cast<std::uint64_t>(digit);
      remainder = current - digit * divisor;
    }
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
  Scratch scratch(n + 1);
  std::uint64_t* full = scratch.data();
  const bool same_sign = larger.negative == smaller.negative;
  const ShiftedLimbs aligned_limbs(smaller.magnitude, alignment);
  std::uint64_t carry = 0;  // or borrow
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t aligned = aligned_limbs[static_cast<int>(i)];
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

}  // namespace numeric::power
