/*
 * Tests the two mappings from 32 random bits to a number, then the seeded generator that feeds
 * them. The mappings are driven with chosen bit patterns, so their ends can be checked exactly;
 * the draws are checked by counts and averages over thousands of values. The generator's state is
 * shared by the whole process, so each test that draws seeds it first and does not depend on test
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "platform/core/Random.h"

using platform::Random;
using platform::detail::FloatFromBits;
using platform::detail::IntFromBits;

namespace {

constexpr std::uint32_t kLowest = 0;
constexpr std::uint32_t kHighest = std::numeric_limits<std::uint32_t>::max();
// Half of the 2^32 patterns lie below this one, so it lands in the middle: 5 for 0..10.
constexpr std::uint32_t kMiddle = 1u << 31;
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// The results match scaling the bits by the range's size and dropping the fraction. For 2..5 the
// size is 3, so the highest bits give just under 3, cut to 2, and 2 + 2 = 4.
TEST(Random, IntegerMappingReachesTheFirstEndAndTheLastValueBeforeTheSecond) {
  struct Case {
    std::uint32_t bits;
    int min, maxExclusive, expected;
  };
  const std::vector<Case> cases = {
      {kLowest, 2, 5, 2},
      {kHighest, 2, 5, 4},
      {kMiddle, 0, 10, 5},
      {kLowest, -3, 0, -3},
      {kHighest, -3, 0, -1},
      {kLowest, 0, 1, 0},
      {kHighest, 0, 1, 0},
      // Equal ends: nothing to choose.
      {kLowest, 3, 3, 3},
      {kHighest, 3, 3, 3},
      // Ends the other way round: the first can come out, the second never.
      {kLowest, 5, 2, 5},
      {kHighest, 5, 2, 3},
      // The widest ranges, whose size does not fit an int.
      {kLowest, kIntMin, kIntMax, kIntMin},
      {kHighest, kIntMin, kIntMax, kIntMax - 1},
      {kHighest, kIntMax, kIntMin, kIntMin + 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntFromBits(c.bits, c.min, c.maxExclusive), c.expected)
        << "bits " << c.bits << " onto " << c.min << ".." << c.maxExclusive;
  }
}

// Unlike with integers, the second end can come out. It is compared without tolerance, because a
// sum such as a + (b - a) can miss b by a rounding step.
TEST(Random, FloatMappingGivesBothEndsExactly) {
  struct Case {
    std::uint32_t bits;
    float a, b, expected;
  };
  const std::vector<Case> cases = {
      {kLowest, 0.9f, 1.1f, 0.9f}, {kHighest, 0.9f, 1.1f, 1.1f}, {kLowest, 5, 1, 5},
      {kHighest, 5, 1, 1},         {kLowest, -2, -2, -2},        {kHighest, 0.1f, -2, -2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatFromBits(c.bits, c.a, c.b), c.expected) << "bits " << c.bits << " onto " << c.a << ".." << c.b;
  }
  EXPECT_FLOAT_EQ(FloatFromBits(kMiddle, 0, 1), 0.5f);
  // Counting down from 3 over a width of 4, half way is 3 - 2 = 1.
  EXPECT_FLOAT_EQ(FloatFromBits(kMiddle, 3, -1), 1.0f);
}

TEST(Random, FloatMappingNeverLeavesTheRangeNearItsEnds) {
  for (std::uint32_t step = 0; step < 1000; ++step) {
    // Walks the thousand patterns next to each end, where rounding is likeliest to carry a result
    // past it.
    for (const std::uint32_t bits : {kLowest + step, kHighest - step}) {
      const float up = FloatFromBits(bits, 0.9f, 1.1f);
      const float down = FloatFromBits(bits, 1.1f, 0.9f);
      ASSERT_GE(up, 0.9f) << bits;
      ASSERT_LE(up, 1.1f) << bits;
      ASSERT_GE(down, 0.9f) << bits;
      ASSERT_LE(down, 1.1f) << bits;
    }
  }
}

// Draw counts per value over many seeded draws.
template <class Draw>
std::map<int, int> Histogram(int draws, Draw draw) {
  // The map keeps its keys sorted, so they can be compared with a rising list of values.
  std::map<int, int> counts;
  for (int i = 0; i < draws; ++i) ++counts[draw()];
  return counts;
}

TEST(Random, IntegerDrawsCoverTheRangeEvenlyAndNothingElse) {
  Random::Seed(11);
  struct Case {
    int min, maxExclusive;
    std::vector<int> values;
  };
  const std::vector<Case> cases = {
      {0, 4, {0, 1, 2, 3}}, {-2, 1, {-2, -1, 0}}, {5, 2, {3, 4, 5}}, {7, 8, {7}}, {3, 3, {3}},
  };
  constexpr int kDraws = 30000;
  for (const Case& c : cases) {
    const auto counts = Histogram(kDraws, [&] { return Random::Range(c.min, c.maxExclusive); });
    std::vector<int> seen;
    for (const auto& [value, count] : counts) {
      seen.push_back(value);
      // Four values share 30000 draws as 7500 each, give or take 750. A value that was not drawn
      // has no entry here; the comparison after the loop catches it.
      const int expected = kDraws / static_cast<int>(c.values.size());
      EXPECT_NEAR(count, expected, expected / 10) << value << " from " << c.min << ".." << c.maxExclusive;
    }
    EXPECT_EQ(seen, c.values) << c.min << ".." << c.maxExclusive;
  }
}

TEST(Random, FloatDrawsStayBetweenTheEndsInEitherOrder) {
  Random::Seed(12);
  struct Case {
    float a, b;
  };
  for (const Case c : {Case{1, 5}, Case{5, 1}, Case{0.9f, 1.1f}, Case{-3, -3}}) {
    const float low = std::min(c.a, c.b), high = std::max(c.a, c.b);
    // Each extreme starts at the opposite end, so the draws can only move it outwards.
    float lowest = high, highest = low;
    double sum = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
      const float v = Random::Range(c.a, c.b);
      ASSERT_GE(v, low) << c.a << ".." << c.b;
      ASSERT_LE(v, high) << c.a << ".." << c.b;
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
      sum += v;
    }
    // Spread over the whole range, not bunched at one end.
    const float width = high - low;
    // For 1..5 the width is 4, so the lowest draw may be at most 1.04 and the highest at least
    // 4.96.
    EXPECT_LE(lowest, low + width * 0.01f) << c.a << ".." << c.b;
    EXPECT_GE(highest, high - width * 0.01f) << c.a << ".." << c.b;
    // The added 1e-6 leaves some tolerance when the ends are equal and the width is 0.
    EXPECT_NEAR(sum / kDraws, (low + high) / 2.0, width * 0.02 + 1e-6) << c.a << ".." << c.b;
  }
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  const auto sequence = [](std::uint32_t seed) {
    Random::Seed(seed);
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
      out.push_back(static_cast<float>(Random::Range(0, 1000)));
      out.push_back(Random::Range(-1.0f, 1.0f));
    }
    return out;
  };
  const std::vector<float> first = sequence(99);
  EXPECT_EQ(sequence(99), first);
  EXPECT_NE(sequence(100), first);
}

TEST(Random, ASeedGivesTheseValuesWithEveryStandardLibrary) {
  // The first outputs of the 32-bit Mersenne twister seeded with 5489, through our own mappings.
  Random::Seed(5489);
  // 3499211612 / 2^32 is about 0.8147; times 100 and cut, that is 81. Each line takes the next
  // output, so their order matters.
  EXPECT_EQ(Random::Range(0, 100), 81);                 // 3499211612
  EXPECT_FLOAT_EQ(Random::Range(0.0f, 1.0f), 0.135477006f);  // 581869302
  EXPECT_EQ(Random::Range(-50, 50), 40);                // 3890346734
  EXPECT_FLOAT_EQ(Random::Range(10.0f, 20.0f), 18.3500862f);  // 3586334585
  // The size of the reversed range is 3: about 0.127 times 3 is cut to 0, which leaves the first
  // end.
  EXPECT_EQ(Random::Range(5, 2), 5);                    // 545404204
}

}  // namespace
