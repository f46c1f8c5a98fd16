#pragma once

#include <cstdint>

namespace platform {

// The process-wide random source: one seedable generator behind every draw, mapped onto ranges
// by our own code, so that one seed gives the same values with every standard library.
struct Random {
  // Uniform in [min, maxExclusive); `min` when the two are equal. With the ends the other way
  // round the draw is from (maxExclusive, min]: the first end can come out, the second never.
  static int Range(int min, int maxExclusive);
  // Uniform in [a, b], both ends included, the ends in either order.
  static float Range(float a, float b);
  // Restarts the sequence: the same seed gives the same draws. Until seeded, each run differs.
  static void Seed(std::uint32_t seed);
  // A seed for a RandomStream: the one last given to Seed, else one drawn afresh for each run.
  static std::uint32_t StreamSeed();
};

namespace detail {
// The mappings from one 32-bit generator output onto the ranges above: the smallest output gives
// the first end, the largest the last value of the range. Integers favour some values by less
// than (range size) / 2^32.
int IntFromBits(std::uint32_t bits, int min, int maxExclusive);
float FloatFromBits(std::uint32_t bits, float a, float b);
}  // namespace detail

}  // namespace platform
