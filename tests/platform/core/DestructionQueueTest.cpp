/*
 * Drives the destruction queue without an engine, using ids made by hand that have no objects
 * behind them. An id is added as due at once or with a delay, CountDown moves the delays on by one
 * numbered frame, and CarryOut hands the due ids to a callback. The frame loop here calls the last
 * two in that order, so an id can come out in the very frame its delay ends.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/DestructionQueue.h"

using platform::DestructionQueue;
using platform::ObjectId;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr ObjectId kA{1, 1};
constexpr ObjectId kB{2, 1};
constexpr ObjectId kC{3, 1};

std::vector<ObjectId> CarryOut(DestructionQueue& queue) {
  std::vector<ObjectId> destroyed;
  queue.CarryOut([&](ObjectId id) { destroyed.push_back(id); });
  return destroyed;
}

struct DelayRow {
  std::string name;
  float delay;
  std::int64_t askedInFrame;
  std::vector<float> frameTimes;  // of frames 1, 2, ...
  std::int64_t dueInFrame;        // -1: never
};

void PrintTo(const DelayRow& row, std::ostream* out) { *out << row.name; }

class DelayedDestructionTest : public ::testing::TestWithParam<DelayRow> {};

// Frames are numbered from 1, so an ask in frame 0 means before the first one. An ask in frame 1
// with delay 0.1 skips frame 1's own time and falls due in frame 2.
TEST_P(DelayedDestructionTest, FallsDueOnceItsScaledSecondsHavePassedSinceTheFrameAfterTheAsk) {
  const DelayRow& row = GetParam();
  DestructionQueue queue;
  queue.AddDelayed(kA, row.delay, row.askedInFrame);
  std::int64_t due = -1;
  for (std::size_t i = 0; i < row.frameTimes.size(); ++i) {
    const auto frame = static_cast<std::int64_t>(i) + 1;
    queue.CountDown(row.frameTimes[i], frame);
    // Draining in each frame, also after the id has come out, is what would show a second
    // hand-out.
    if (!CarryOut(queue).empty()) {
      EXPECT_EQ(due, -1) << "carried out twice";
      due = frame;
    }
  }
  EXPECT_EQ(due, row.dueInFrame);
}

// 0.1 and 0.3 have no exact float form, so three frames of 0.1 can miss 0.3 by a hair; the
// rounding row still expects frame 3, not 4. While frame times are 0 nothing counts down, and a
// single frame of 10 uses up a delay of 5 at once.
INSTANTIATE_TEST_SUITE_P(
    Delays, DelayedDestructionTest,
    ::testing::Values(DelayRow{"AskedBetweenFramesCountsTheNextFrame", 0.1f, 0, {0.1f, 0.1f}, 1},
                      DelayRow{"TheFrameOfTheAskIsNotCounted", 0.1f, 1, {0.1f, 0.1f, 0.1f}, 2},
                      DelayRow{"ASumOfFrameTimesReachesItsDelayDespiteRounding", 0.3f, 0, {0.1f, 0.1f, 0.1f, 0.1f}, 3},
                      DelayRow{"ShortOfTheDelayStaysQueued", 0.3f, 0, {0.1f, 0.1f}, -1},
                      DelayRow{"TimeScaleZeroHoldsIt", 0.1f, 0, {0.0f, 0.0f, 0.0f}, -1},
                      DelayRow{"OneLongFrameCoversTheWholeDelay", 5.0f, 0, {0.0f, 10.0f}, 2}),
    [](const ::testing::TestParamInfo<DelayRow>& row) { return row.param.name; });

TEST(DestructionQueue, CarryingOutAlsoHandsOutWhatTheDestructionsAskForMeanwhile) {
  DestructionQueue queue;
  queue.Add(kA);
  queue.Add(kB);
  std::vector<ObjectId> destroyed;
  queue.CarryOut([&](ObjectId id) {
    destroyed.push_back(id);
    // C joins behind B while the walk is at A, and comes out in the same call.
    if (id == kA) queue.Add(kC);
  });
  EXPECT_THAT(destroyed, ElementsAre(kA, kB, kC));
  EXPECT_THAT(CarryOut(queue), IsEmpty());
}

// A destroy hook may flush destructions while they are being carried out; here the nested
// destruction asks for one more, so the queue grows while the outer walk is under way.
TEST(DestructionQueue, ANestedCarryOutHandsOutEachDueIdOnceWhileTheOuterOneGoesOn) {
  constexpr ObjectId kD{4, 1};
  DestructionQueue queue;
  queue.Add(kA);
  queue.Add(kB);
  std::vector<ObjectId> destroyed;
  std::function<void(ObjectId)> destroy = [&](ObjectId id) {
    destroyed.push_back(id);
    if (id == kA) {
      queue.Add(kC);
      // This inner call takes over B and C, and C's callback adds D. When the outer walk resumes
      // after A, it must not hand out again what the inner one already did.
      queue.CarryOut(destroy);
    }
    if (id == kC) queue.Add(kD);
  };
  queue.CarryOut(destroy);
  EXPECT_THAT(destroyed, ElementsAre(kA, kB, kC, kD));
  EXPECT_THAT(CarryOut(queue), IsEmpty());
}

TEST(DestructionQueue, ClearDropsTheDueAndTheDelayed) {
  DestructionQueue queue;
  queue.Add(kA);
  queue.AddDelayed(kB, 0.1f, 0);
  queue.Clear();
  // One second is well past B's 0.1, so a delayed entry that survived Clear would come out below.
  queue.CountDown(1.0f, 1);
  EXPECT_THAT(CarryOut(queue), IsEmpty());
}

}  // namespace
