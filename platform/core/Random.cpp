#include "platform/core/Random.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace platform {
namespace {

std::uint32_t& LastSeed() {
  static std::uint32_t seed = std::random_device{}();
  return seed;
}

std::mt19937& Generator() {
  static std::mt19937 generator{LastSeed()};
  return generator;
}

std::uint32_t NextBits() { return static_cast<std::uint32_t>(Generator()()); }

}  // namespace

namespace detail {

int IntFromBits(std::uint32_t bits, int min, int maxExclusive) {
  // In 64 bits: the span of two ints can exceed what an int holds.
  const std::int64_t span = static_cast<std::int64_t>(maxExclusive) - min;
  const std::uint64_t count = static_cast<std::uint64_t>(span < 0 ? -span : span);
  const auto offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(bits) * count) >> 32);
  return static_cast<int>(span < 0 ? min - offset : min + offset);
}

float FloatFromBits(std::uint32_t bits, float a, float b) {
  const double unit = static_cast<double>(bits) / std::numeric_limits<std::uint32_t>::max();
  // Exact at both ends and never outside them, so the float rounding stays between a and b.
  return static_cast<float>(std::lerp(static_cast<double>(a), static_cast<double>(b), unit));
}

}  // namespace detail

int Random::Range(int min, int maxExclusive) { return detail::IntFromBits(NextBits(), min, maxExclusive); }

float Random::Range(float a, float b) { return detail::FloatFromBits(NextBits(), a, b); }

void Random::Seed(std::uint32_t seed) {
  LastSeed() = seed;
  Generator().seed(seed);
}

std::uint32_t Random::StreamSeed() { return LastSeed(); }

}  // namespace platform
