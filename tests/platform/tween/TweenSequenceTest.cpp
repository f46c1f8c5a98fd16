/*
 * Plays tween sequences frame by frame and checks positions, callback frames and refusals. The
 * numbers rest on the fixture's default frame of an eighth of a second and on Note, which writes
 * its text with the frame it ran in, so a@2 is a callback at 0.25 s. Linear moves over 8 units
 * keep the expected positions easy to work out. The aliases of TweenFixture give the groups their
 * suite names: timeline, loops, endings and the pool.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ease.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenSequence.h"
#include "platform/tween/Tweens.h"
#include "support/AllocationCounter.h"
#include "support/TweenFixture.h"

using platform::Ease;
using platform::Quaternion;
using platform::Transform;
using platform::Tween;
using platform::Tweens;
using platform::TweenSequence;
using platform::Vector3;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

Vector3 X(float x) { return Vector3(x, 0.0f, 0.0f); }

// Linear has to be asked for, because the default ease is not linear: a quarter of the way through
// its time it has covered 0.4375 of the distance, as the recoil test shows.
Tween LinearMove(Transform& target, float x, float duration) {
  return Tweens::LocalMove(target, X(x), duration).SetEase(Ease::Linear());
}

using TweenSequenceTimeline = TweenFixture;

TEST_F(TweenSequenceTimeline, AppendInsertAndIntervalsPlaceEachTweenAndTheLengthIsTheEndOfTheLastItem) {
  Transform& a = MakeObject("A");
  Transform& b = MakeObject("B");
  Transform& c = MakeObject("C");
  Tweens::NewSequence()
      .Append(LinearMove(a, 8.0f, 0.25f).OnComplete(Note("a")))  // 0 .. 0.25
      .AppendInterval(0.25f)
      .Append(LinearMove(b, 8.0f, 0.5f).OnComplete(Note("b")))        // 0.5 .. 1
      .Insert(0.125f, LinearMove(c, 8.0f, 1.0f).OnComplete(Note("c")))  // 0.125 .. 1.125
      .OnComplete(Note("sequence"));
  // At 0.5 s b is just at its start, while c, begun at 0.125 s, has done 0.375 of its 8 units,
  // which is 3.
  Frames(4);
  EXPECT_EQ(b.LocalPosition().x, 0.0f);
  EXPECT_NEAR(c.LocalPosition().x, 3.0f, 1e-4f);
  Frames(1);
  EXPECT_NEAR(b.LocalPosition().x, 2.0f, 1e-4f);
  Frames(10);
  // c ends last, at 1.125 s or frame 9, and so sets the length of the sequence although it was
  // placed by Insert.
  EXPECT_THAT(journal.entries, ElementsAre("a@2", "b@8", "c@9", "sequence@9"));
}

TEST_F(TweenSequenceTimeline, EachTweenTakesItsStartWhenItsSlotIsReached) {
  Tweens::NewSequence().AppendInterval(0.5f).Append(LinearMove(*tool, 8.0f, 0.5f));
  Frames(2);
  // Moved at 0.25 s, while the interval still runs. The tween then starts from 4, not from where
  // the tool stood when the sequence was made, and is at 6 halfway.
  tool->SetLocalPosition(X(4.0f));
  Frames(2);
  EXPECT_EQ(tool->LocalPosition().x, 4.0f);
  Frames(2);
  EXPECT_NEAR(tool->LocalPosition().x, 6.0f, 1e-4f);
}

TEST_F(TweenSequenceTimeline, TweensBeginInTimelineOrderWhateverTheOrderTheyWerePlacedIn) {
  auto outAndBack = [](Transform& target) {
    // The return is placed first but starts later. Begun in order of placement, it would take its
    // start value before the outward move had run.
    Tweens::NewSequence().Insert(0.25f, LinearMove(target, 0.0f, 0.25f)).Insert(0.0f, LinearMove(target, 8.0f, 0.25f));
  };
  outAndBack(*tool);
  Frames(3);
  EXPECT_NEAR(tool->LocalPosition().x, 4.0f, 1e-4f) << "the return began from the end of the outward move";
  Transform& other = MakeObject("Other");
  outAndBack(other);
  Frames(1, 1.0f / 3.0f);  // one update over both slots
  // After the outward 0.25 s, 1/12 s is left, a third of the return's time, so a third of 8 is
  // gone and 16/3 remains. For this the outward move has to reach its end inside the update before
  // the return takes its start.
  EXPECT_NEAR(other.LocalPosition().x, 16.0f / 3.0f, 1e-4f) << "a third of the way back from the outward end";
}

TEST_F(TweenSequenceTimeline, ARecoilShapedSequenceOvershootsReachesTheHoldPoseAndReturnsToRest) {
  const Vector3 hold(0.0f, 0.0f, -1.0f);
  const Quaternion holdTurn = glm::angleAxis(glm::radians(-20.0f), Vector3(1.0f, 0.0f, 0.0f));
  Tweens::NewSequence()
      .Append(Tweens::LocalMove(*tool, hold, 0.25f).SetEase(Ease::BackOut(2.0f)))
      .Insert(0.0f, Tweens::LocalRotate(*tool, holdTurn, 0.25f))
      .Append(Tweens::LocalMove(*tool, Vector3(0.0f), 0.5f))
      .Insert(0.25f, Tweens::LocalRotate(*tool, platform::IdentityRotation(), 0.5f))
      .OnComplete(Note("recoil done"));
  Frames(1);
  // BackOut(2) at half time gives 1 + 3 * (-0.5)^3 + 2 * (-0.5)^2 = 1.125, so the tool is past the
  // hold pose at -1.
  EXPECT_NEAR(tool->LocalPosition().z, -1.125f, 1e-4f);
  Frames(1);
  EXPECT_EQ(tool->LocalPosition(), hold);
  EXPECT_TRUE(SameRotation(tool->LocalRotation(), holdTurn));
  Frames(1);
  // A quarter of the return has passed. The default ease gives 1 - 0.75^2 = 0.4375, which leaves
  // 0.5625 of the way.
  EXPECT_NEAR(tool->LocalPosition().z, -0.5625f, 1e-4f) << "the return starts from the hold pose";
  Frames(2);
  EXPECT_THAT(journal.entries, IsEmpty());
  Frames(1);
  EXPECT_THAT(journal.entries, ElementsAre("recoil done@6"));
  EXPECT_EQ(tool->LocalPosition(), Vector3(0.0f));
  EXPECT_TRUE(SameRotation(tool->LocalRotation(), platform::IdentityRotation()));
}

TEST_F(TweenSequenceTimeline, SequencesWithoutTweensCompleteAfterTheirLength) {
  struct Case {
    float interval;
    int frames;
  };
  // A negative or zero interval still takes one frame to complete, and 0.3 s ends within the third
  // frame, which reaches 0.375 s.
  for (const Case c : {Case{-1.0f, 1}, Case{0.0f, 1}, Case{0.25f, 2}, Case{0.3f, 3}}) {
    SCOPED_TRACE(testing::Message() << "interval " << c.interval);
    journal.Clear();
    const long long made = engine.FrameCount();
    Tweens::NewSequence().AppendInterval(c.interval).OnComplete(Note("complete"));
    Frames(4);
    EXPECT_THAT(journal.entries, ElementsAre("complete@" + std::to_string(made + c.frames)));
  }
}

TEST_F(TweenSequenceTimeline, ScaledTimeByDefaultOrRealTime) {
  Transform& other = MakeObject("Other");
  Tweens::NewSequence().Append(LinearMove(*tool, 8.0f, 1.0f));
  Tweens::NewSequence().Append(LinearMove(other, 8.0f, 1.0f)).SetRealTime();
  engine.SetTimeScale(0.0f);
  Frames(2);
  EXPECT_EQ(tool->LocalPosition().x, 0.0f);
  EXPECT_NEAR(other.LocalPosition().x, 2.0f, 1e-4f);
}

using TweenSequenceLoops = TweenFixture;

TweenSequence SwingOutAndBack(Transform& target) {
  return Tweens::NewSequence()
      .Append(LinearMove(target, 8.0f, 0.25f))
      .Append(LinearMove(target, 0.0f, 0.25f))
      .AppendInterval(0.25f);
}

TEST_F(TweenSequenceLoops, EndlessRestartLoopsPlayFromTheStartWithFreshStartValuesAndNeverComplete) {
  TweenSequence swing = SwingOutAndBack(*tool).SetLoops(-1).OnComplete(Note("complete")).OnKill(Note("kill"));
  std::vector<float> seen;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    seen.push_back(tool->LocalPosition().x);
  }
  // The next loop must start from here: frame 6 ends the first loop of 0.75 s with the tool at 2,
  // and frame 7 is halfway from 2 to 8, at 5.
  tool->SetLocalPosition(X(2.0f));  // during the interval
  for (int i = 0; i < 2; ++i) {
    Frames(1);
    seen.push_back(tool->LocalPosition().x);
  }
  EXPECT_THAT(seen, ElementsAreArray({4.0f, 8.0f, 4.0f, 0.0f, 0.0f, 2.0f, 5.0f}));
  Frames(60);
  EXPECT_TRUE(swing.IsActive());
  EXPECT_THAT(journal.entries, IsEmpty());
  swing.Kill();
  EXPECT_THAT(journal.entries, ElementsAre("kill@67"));
  EXPECT_FALSE(swing.IsActive());
}

TEST_F(TweenSequenceLoops, AFrameOverTheEndOfALoopCarriesItsRestIntoTheNext) {
  SwingOutAndBack(*tool).SetLoops(-1);
  std::vector<float> seen;
  for (int i = 0; i < 3; ++i) {
    Frames(1, 0.3f);
    seen.push_back(tool->LocalPosition().x);
  }
  EXPECT_NEAR(seen[0], 6.4f, 1e-4f);
  EXPECT_NEAR(seen[1], 0.0f, 1e-4f);
  // 0.9 s is 0.15 s into the second loop: 0.15 / 0.25 * 8 = 4.8.
  EXPECT_NEAR(seen[2], 4.8f, 1e-4f);
  // With the 0.15 s already played, 1000.625 s = 1334 * 0.75 + 0.125, which is halfway out, at 4.
  // The tolerance below is wider because a float of this size is coarse.
  engine.SetTimeScale(3001.425f);  // 1000.475 s in one frame: 1334 whole loops and an eighth of a second
  Frames(1, 1.0f / 3.0f);
  EXPECT_NEAR(tool->LocalPosition().x, 4.0f, 1e-2f);
}

TEST_F(TweenSequenceLoops, AnEndlessLoopFarShorterThanAFrameKeepsUpWithoutPlayingEveryLoop) {
  // At 1000 s a float cannot take 2e-5 away, so counting the loops one by one would never end.
  TweenSequence swing =
      Tweens::NewSequence().Append(LinearMove(*tool, 8.0f, 1e-5f)).Append(LinearMove(*tool, 0.0f, 1e-5f)).SetLoops(-1);
  // Floats just below 1000 are about 6.1e-5 apart, more than twice the loop's 2e-5, so the
  // subtraction rounds back to the same number. The place within the loop is beyond that precision
  // too, so a position from 0 to 8 is accepted.
  Frames(1, 1000.0f);
  EXPECT_TRUE(swing.IsActive());
  EXPECT_GE(tool->LocalPosition().x, 0.0f);
  EXPECT_LE(tool->LocalPosition().x, 8.0f);
}

TEST_F(TweenSequenceLoops, ACountedLoopCompletesAfterItsLastPlay) {
  struct Case {
    int loops;
    int completeFrame;
  };
  // A loop is 0.75 s, or 6 frames; a count of 0 plays once, like 1.
  for (const Case c : {Case{1, 6}, Case{2, 12}, Case{3, 18}, Case{0, 6}}) {
    SCOPED_TRACE(testing::Message() << c.loops << " loops");
    journal.Clear();
    const long long made = engine.FrameCount();
    SwingOutAndBack(*tool).SetLoops(c.loops).OnComplete(Note("complete"));
    Frames(20);
    EXPECT_THAT(journal.entries, ElementsAre("complete@" + std::to_string(made + c.completeFrame)));
  }
}

using TweenSequenceEndings = TweenFixture;

TEST_F(TweenSequenceEndings, KillRunsTheTweensKillCallbacksInTimelineOrderThenTheSequencesInsideTheCall) {
  Transform& other = MakeObject("Other");
  TweenSequence sequence = Tweens::NewSequence()
                               .Append(LinearMove(*tool, 8.0f, 0.25f).OnComplete(Note("first done")).OnKill(Note("first")))
                               .Append(LinearMove(*tool, 0.0f, 1.0f).OnComplete(Note("second done")).OnKill(Note("second")))
                               .Insert(0.0f, LinearMove(other, 8.0f, 2.0f).OnKill(Note("other")))
                               .OnComplete(Note("sequence done"))
                               .OnKill(Note("sequence"));
  // At 0.5 s the second move is a quarter of the way from 8 to 0, at 6. The first has completed,
  // yet its kill callback still runs inside Kill with the others. first and other both start at 0
  // and keep the order in which they were placed.
  Frames(4);
  journal.Add("before");
  sequence.Kill();
  journal.Add("after");
  EXPECT_NEAR(tool->LocalPosition().x, 6.0f, 1e-4f);
  Frames(20);
  sequence.Kill();
  EXPECT_NEAR(tool->LocalPosition().x, 6.0f, 1e-4f);
  EXPECT_THAT(journal.entries,
              ElementsAre("first done@2", "before", "first@4", "other@4", "second@4", "sequence@4", "after"));
}

TEST_F(TweenSequenceEndings, KillingACompletedSequenceDoesNothing) {
  // The sequence completes at frame 2, and completing ends it without the kill callback.
  TweenSequence sequence = Tweens::NewSequence().Append(LinearMove(*tool, 8.0f, 0.25f)).OnKill(Note("kill"));
  Frames(3);
  EXPECT_FALSE(sequence.IsActive());
  sequence.Kill();
  EXPECT_THAT(journal.entries, IsEmpty());
}

TEST_F(TweenSequenceEndings, ATweensTargetGoingInactiveKillsTheWholeSequence) {
  Transform& other = MakeObject("Other");
  TweenSequence sequence = Tweens::NewSequence()
                               .Append(LinearMove(*tool, 8.0f, 1.0f))
                               .Insert(0.0f, LinearMove(other, 8.0f, 1.0f))
                               .OnComplete(Note("complete"))
                               .OnKill(Note("kill"));
  Frames(2);
  // Noticed in the next update, frame 3, which kills the sequence before the tool's tween moves
  // on. So the tool stays at 2, although its own object is still active.
  other.Owner().SetActive(false);
  Frames(4);
  EXPECT_THAT(journal.entries, ElementsAre("kill@3"));
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_NEAR(tool->LocalPosition().x, 2.0f, 1e-4f);
}

TEST_F(TweenSequenceEndings, WrongUseIsRefusedWithAnErrorLineAndChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(TweenSequence& fresh, Tween& item, Tween& started, Tween& ended)> act;
    const char* error;
  };
  const char* const takesOnly = "A tween sequence takes only a tween that has not started and belongs to no other sequence.";
  const char* const startedSequence = "A tween sequence cannot be changed once it has started playing.";
  const Case cases[] = {
      {"append a tween that has started on its own",
       [](TweenSequence& s, Tween&, Tween& started, Tween&) { s.Append(started); }, takesOnly},
      {"append an ended tween", [](TweenSequence& s, Tween&, Tween&, Tween& ended) { s.Append(ended); }, takesOnly},
      {"insert a tween of another sequence",
       [](TweenSequence& s, Tween& item, Tween&, Tween&) { s.Insert(0.0f, item); }, takesOnly},
      {"append to a started sequence",
       [this](TweenSequence& s, Tween&, Tween&, Tween&) {
         Frames(1);
         s.Append(LinearMove(MakeObject("Late"), 1.0f, 1.0f));
       },
       startedSequence},
      {"lengthen a started sequence",
       [this](TweenSequence& s, Tween&, Tween&, Tween&) {
         Frames(1);
         s.AppendInterval(5.0f);
       },
       startedSequence},
      {"loop a started sequence",
       [this](TweenSequence& s, Tween&, Tween&, Tween&) {
         Frames(1);
         s.SetLoops(-1);
       },
       startedSequence},
      {"kill a tween inside a sequence", [](TweenSequence&, Tween& item, Tween&, Tween&) { item.Kill(); },
       "A tween inside a sequence is killed only with its sequence."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tween started = LinearMove(MakeObject("Started"), 1.0f, 1.0f);
    Tween ended = LinearMove(MakeObject("Ended"), 1.0f, 0.0f);
    // One frame starts the 1 s tween and ends the one of zero length, which gives the two states
    // the cases need.
    Frames(1);
    platform::Log::Clear();
    journal.Clear();
    // The case before left the tool at 8, and from there a move to 8 would show nothing.
    tool->SetLocalPosition(X(0.0f));
    const long long made = engine.FrameCount();
    Tween item = LinearMove(*tool, 8.0f, 0.5f);
    Tweens::NewSequence().Append(item);
    TweenSequence sequence = Tweens::NewSequence().AppendInterval(0.5f).OnComplete(Note("complete"));
    c.act(sequence, item, started, ended);
    EXPECT_THAT(ErrorLines(), ElementsAre(c.error));
    Frames(8);
    // The 0.5 s interval is 4 frames counted from made, including the one that some cases step
    // themselves. An accepted change, such as 5 s more or endless loops, would shift the entry or
    // remove it.
    EXPECT_THAT(journal.entries, ElementsAre("complete@" + std::to_string(made + 4))) << "the length is unchanged";
    EXPECT_EQ(tool->LocalPosition().x, 8.0f) << "the first sequence still owns and plays its tween";
  }
}

using TweenPool = TweenFixture;

TEST_F(TweenPool, ASteadyUpdateAllocatesNothing) {
  std::vector<Transform*> targets;
  for (int i = 0; i < 50; ++i) targets.push_back(&MakeObject("Target"));
  auto startAll = [&] {
    for (Transform* t : targets) {
      Tweens::LocalMove(*t, X(1.0f), 0.25f).OnComplete([] {});
      Tweens::LookAt(*t, Vector3(0.0f, 0.0f, 10.0f), 0.25f);
    }
  };
  for (int i = 0; i < 10; ++i) SwingOutAndBack(*targets[static_cast<std::size_t>(i)]).SetLoops(-1).OnKill([] {});
  startAll();
  // Three frames are 0.375 s, past the tweens' 0.25 s, so the 100 tweens have ended and the second
  // startAll can reuse their places.
  Frames(3);  // the pool now holds its high-water mark
  startAll();
  // Counting starts after startAll, so making tweens is not measured; the three frames cover
  // updates, completions and the end of a swing's loop.
  const AllocationCounter counter;
  Frames(3);
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
