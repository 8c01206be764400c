// The pseudo-random draws of the tests and the verification programs:
// SplitMix64, small, fast and the same sequence on every platform, so that a
// seed names the same cases under Wine and node as natively.
#pragma once

#include <cstdint>

namespace support {

struct SplitMix {
  std::uint64_t state;

  std::uint64_t operator()() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  }

  // Uniform in [0, 1), on the grid of 2^-53.
  double unit() { return static_cast<double>((*this)() >> 11) * 0x1p-53; }

  double between(double low, double high) { return low + (high - low) * unit(); }

  // A whole number from low to high, both included.
  long long whole(long long low, long long high) {
    return low + static_cast<long long>((*this)() % static_cast<std::uint64_t>(high - low + 1));
  }
};

}  // namespace support
