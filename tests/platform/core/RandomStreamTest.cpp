/*
 * Checks that a seeded stream draws from its own state: its draws repeat for a repeated seed and
 * leave the process-wide sequence where it was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Random.h"
#include "platform/core/RandomStream.h"

namespace {

std::vector<float> ProcessDraws(int count) {
  std::vector<float> draws;
  for (int i = 0; i < count; ++i) draws.push_back(platform::Random::Range(0.0f, 1.0f));
  return draws;
}

TEST(RandomStream, DrawsWithinItsRangeWithoutTouchingTheProcessSequence) {
  platform::Random::Seed(5);
  const std::vector<float> alone = ProcessDraws(4);

  platform::Random::Seed(5);
  // The stream's seed is asked for after the reseed, so the comparison at the end also fails if
  // StreamSeed uses up a process draw.
  platform::RandomStream stream(platform::Random::StreamSeed());
  std::vector<float> interleaved;
  for (int i = 0; i < 4; ++i) {
    const float drawn = stream.Range(0.1f, 0.2f);
    EXPECT_GE(drawn, 0.1f);
    EXPECT_LE(drawn, 0.2f);
    interleaved.push_back(platform::Random::Range(0.0f, 1.0f));
  }
  EXPECT_EQ(interleaved, alone);
}

TEST(RandomStream, TheSameSeedGivesTheSameDraws) {
  platform::RandomStream a(9), b(9);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.Range(1.0f, 5.0f), b.Range(1.0f, 5.0f));
}

}  // namespace
