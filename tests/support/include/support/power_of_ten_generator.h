// The 128-bit powers of ten of the decimal conversions, worked out with plain
// big-integer arithmetic. For each p the entry is the P with
// 2^127 <= P < 2^128 and P * 2^k the least such multiple of 2^k that is not
// below 10^p: 10^p rounded up to 128 significant bits. The generator program
// prints the committed table from this, and a unit test compares the
// committed table with it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace power_of_ten_generator {

// Unsigned integer of any size, 32-bit limbs, least significant first.
class BigInteger {
 public:
  explicit BigInteger(std::uint64_t value = 0) {
    limbs_ = {static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
    trim();
  }

  static BigInteger power_of_ten(int exponent) {
    BigInteger result(1);
    for (int i = 0; i < exponent; ++i) result.multiply(10);
    return result;
  }

  static BigInteger power_of_two(int exponent) {
    BigInteger result;
    result.limbs_.assign(static_cast<std::size_t>(exponent / 32) + 1, 0);
    result.limbs_.back() = std::uint32_t{1} << (exponent % 32);
    return result;
  }

  static BigInteger from_words(std::uint64_t high, std::uint64_t low) {
    BigInteger result;
    result.limbs_ = {static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32),
                     static_cast<std::uint32_t>(high), static_cast<std::uint32_t>(high >> 32)};
    result.trim();
    return result;
  }

  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    trim();
  }

  BigInteger operator*(const BigInteger& other) const {
    BigInteger result;
    result.limbs_.assign(limbs_.size() + other.limbs_.size() + 1, 0);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < other.limbs_.size(); ++j) {
        const std::uint64_t sum =
            std::uint64_t{limbs_[i]} * other.limbs_[j] + result.limbs_[i + j] + carry;
        result.limbs_[i + j] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
      }
      result.limbs_[i + other.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    result.trim();
    return result;
  }

  void double_and_add(bool one) {
    std::uint32_t carry = one ? 1 : 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint32_t next = limb >> 31;
      limb = limb << 1 | carry;
      carry = next;
    }
    if (carry != 0) limbs_.push_back(carry);
  }

  void subtract(const BigInteger& other) {  // other <= *this
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint64_t take = (i < other.limbs_.size() ? other.limbs_[i] : 0) + borrow;
      borrow = limbs_[i] < take;
      limbs_[i] = static_cast<std::uint32_t>(limbs_[i] - take);
    }
    trim();
  }

  int compare(const BigInteger& other) const {
    if (limbs_.size() != other.limbs_.size()) return limbs_.size() < other.limbs_.size() ? -1 : 1;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      if (limbs_[i] != other.limbs_[i]) return limbs_[i] < other.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

  bool bit(int index) const {
    const auto limb = static_cast<std::size_t>(index / 32);
    return limb < limbs_.size() && (limbs_[limb] >> (index % 32) & 1) != 0;
  }

  int bit_length() const {
    if (limbs_.empty()) return 0;
    int length = static_cast<int>(limbs_.size() - 1) * 32;
    for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) ++length;
    return length;
  }

 private:
  void trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }
  std::vector<std::uint32_t> limbs_;
};

struct Entry {
  int decimal_exponent;  // p
  int binary_exponent;   // k: 10^p <= P * 2^k
  std::uint64_t high;    // P = high * 2^64 + low
  std::uint64_t low;
};

// 128 bits taken one at a time, most significant first.
class Bits128 {
 public:
  void push(bool one) {
    high_ = high_ << 1 | low_ >> 63;
    low_ = low_ << 1 | (one ? 1 : 0);
  }
  void add_one() {
    if (++low_ == 0) ++high_;
  }
  std::uint64_t high() const { return high_; }
  std::uint64_t low() const { return low_; }

 private:
  std::uint64_t high_ = 0;
  std::uint64_t low_ = 0;
};

inline Entry entry(int p) {
  Bits128 rounded;
  int k = 0;
  if (p >= 0) {
    // The top 128 bits of 10^p, plus one when any bit below them is set.
    const BigInteger power = BigInteger::power_of_ten(p);
    const int length = power.bit_length();
    k = length - 128;
    bool lost = false;
    for (int i = length - 1; i >= length - 128; --i) rounded.push(i >= 0 && power.bit(i));
    for (int i = length - 129; i >= 0; --i) lost = lost || power.bit(i);
    if (lost) rounded.add_one();
  } else {
    // 2^K / 10^-p by long division, K chosen for a quotient of 128 bits;
    // the remainder is never zero, so the quotient is rounded up.
    const BigInteger divisor = BigInteger::power_of_ten(-p);
    const int shift = divisor.bit_length() + 127;
    k = -shift;
    BigInteger remainder;
    for (int i = shift; i >= 0; --i) {
      remainder.double_and_add(i == shift);
      const bool fits = remainder.compare(divisor) >= 0;
      if (fits) remainder.subtract(divisor);
      rounded.push(fits);
    }
    rounded.add_one();
  }
  return {p, k, rounded.high(), rounded.low()};
}

inline std::vector<Entry> table(int first, int last) {
  std::vector<Entry> entries;
  for (int p = first; p <= last; ++p) entries.push_back(entry(p));
  return entries;
}

// The committed table's source file, byte for byte.
inline std::string table_source(int first, int last) {
  std::string text =
      "// Generated by tools/power_of_ten_table_generator; do not edit. Regenerate with\n"
      "// the build target regenerate_power_of_ten_table.\n"
      "#include \"numeric/power_of_ten.h\"\n\n"
      "namespace numeric::power_of_ten {\n\n";
  char line[128];
  std::snprintf(line, sizeof line,
                "static_assert(first_exponent == %d && last_exponent == %d);\n\n", first, last);
  text += line;
  text += "const Power table[] = {\n";
  for (const Entry& e : table(first, last)) {
    std::snprintf(line, sizeof line, "    {0x%016llxu, 0x%016llxu},  // %d\n",
                  static_cast<unsigned long long>(e.high), static_cast<unsigned long long>(e.low),
                  e.decimal_exponent);
    text += line;
  }
  text += "};\n\n}  // namespace numeric::power_of_ten\n";
  return text;
}

}  // namespace power_of_ten_generator
